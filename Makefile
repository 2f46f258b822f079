# The two commands of the README, and the opt-in long runs.
.PHONY: run test bench

run:
	tools/run

test:
	tools/test

bench:
	tools/bench
