// SPDX-License-Identifier: GPL-3.0-or-later
// A cap on the size of files this process writes, for tests of failed writes.
#pragma once

#include <sys/resource.h>

#include <csignal>

// Limits the size of files this process writes, so that a write fails midway
// whoever runs the test, root included. SIGXFSZ is ignored meanwhile, so the
// write fails with EFBIG instead of ending the process; a child started
// meanwhile inherits both. The old limit and signal come back when it goes.
struct Limite_taille {
    rlimit avant{};
    void (*signal_avant)(int) = SIG_DFL;
    explicit Limite_taille(rlim_t octets)
    {
        signal_avant = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &avant);
        rlimit r = avant;
        r.rlim_cur = octets;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~Limite_taille()
    {
        ::setrlimit(RLIMIT_FSIZE, &avant);
        std::signal(SIGXFSZ, signal_avant);
    }
    Limite_taille(const Limite_taille&) = delete;
    Limite_taille& operator=(const Limite_taille&) = delete;
};
