# The two commands of the README, and the opt-in long runs.
.PHONY: run test bench fuzz

run:
	tools/run

test:
	tools/test

bench:
	tools/bench

# FUZZ_SECONDS per fuzzer (default 60).
fuzz:
	tools/fuzz $(FUZZ_SECONDS)
