#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The frequency stage against scipy on the same loop and grid, in one run:
# Korvane's reponse_frequentielle (Bode gain and phase, the heavy loop in closed
# loop with its delay, 1000 points) and scipy's freqresp followed by the gain
# in dB and the unwrapped phase. Prints both medians and their ratio. Skips
# (status 0) where scipy is missing.
#
#   bench/compare_scipy.py [build/bench/korvane-bench] [repetitions]
import json
import statistics
import subprocess
import sys
import timeit

try:
    import numpy as np
    import scipy
    from scipy import signal
except ImportError:
    print("compare_scipy: scipy is not installed, comparison skipped")
    sys.exit(0)

banc = sys.argv[1] if len(sys.argv) > 1 else "build/bench/korvane-bench"
repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 9
N = 1000

# Korvane first: the stage alone, view 7 (gain and phase).
sortie = subprocess.run(
    [banc, "--benchmark_filter=BM_reponse_frequentielle/vue:7$", f"--benchmark_repetitions={repetitions}",
     "--benchmark_format=json", "--benchmark_min_time=0.2"],
    check=True, capture_output=True, text=True).stdout
mesures = [b for b in json.loads(sortie)["benchmarks"] if b.get("run_type") == "iteration"]
korvane_us = statistics.median(b["real_time"] for b in mesures)  # the benchmark's unit is the microsecond
log_fmin, log_fmax, retard = (mesures[0][k] for k in ("log_fmin", "log_fmax", "retard"))

# The same loop, as the driver composes it: the system 2/(1+p)^3, the
# corrector (1+0.5p)/(1+0.5p)^3, the feedback 1/(1+0.2p)^3, closed, delay 0.1 s:
# H = num e^(-tau p) / (den + den_retard e^(-tau p)). Coefficients from p^n down.
def puissance(p, n):
    r = np.array([1.0])
    for _ in range(n):
        r = np.polymul(r, p)
    return r

un_demi, un_cinquieme = np.array([0.5, 1.0]), np.array([0.2, 1.0])
den_retard = 2 * un_demi
num = np.polymul(den_retard, puissance(un_cinquieme, 3))
den = np.polymul(np.polymul(puissance(np.array([1.0, 1.0]), 3), puissance(un_demi, 3)), puissance(un_cinquieme, 3))

# The program's grid: 10^log_fmin Hz, then a running product; w = 6.28319 f.
r = 10.0 ** ((log_fmax - log_fmin) / N)
f = 10.0 ** log_fmin * r ** np.arange(N)
w = 6.28319 * f
boucle = signal.lti(num, den)
retour = signal.lti(den_retard, den)

def scipy_bode():
    _, h_boucle = signal.freqresp(boucle, w)
    _, h_retour = signal.freqresp(retour, w)
    e = np.exp(-1j * w * retard)
    h = h_boucle * e / (1 + h_retour * e)
    gain = 20 * np.log10(np.abs(h))
    phase = np.degrees(np.unwrap(np.angle(h)))
    return gain, phase

nombre = 200
scipy_us = statistics.median(t / nombre * 1e6 for t in timeit.repeat(scipy_bode, number=nombre, repeat=repetitions))

print(f"same loop and grid: degree 9, closed loop with a 0.1 s delay, {N} points, 10^{log_fmin:g} to 10^{log_fmax:g} Hz")
print(f"Korvane reponse_frequentielle (gain and phase): median {korvane_us:.1f} us over {repetitions} repetitions")
print(f"scipy {scipy.__version__} freqresp + dB + unwrap: median {scipy_us:.1f} us over {repetitions} repetitions")
print(f"ratio scipy / Korvane: {scipy_us / korvane_us:.2f}")
