// SPDX-License-Identifier: GPL-3.0-or-later
// The attributes of a child program started as from a shell: SIGXFSZ at its
// default action, whatever the test process does with it, so that a write
// past a size limit ends a program that does not ignore the signal itself.
#pragma once

#include <signal.h>
#include <spawn.h>

// Initialises attributs; the caller destroys them after posix_spawn.
inline void sigxfsz_par_defaut(posix_spawnattr_t& attributs)
{
    posix_spawnattr_init(&attributs);
    sigset_t par_defaut;
    sigemptyset(&par_defaut);
    sigaddset(&par_defaut, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributs, &par_defaut);
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGDEF);
}
