# ImageSaver: the two commands are `make run` and `make test`; both set the
# machine up first (tools/setup.sh installs what is missing and is quick when
# everything is there).
.PHONY: setup build asan tsan win test fuzz run demo bench clean

DIST := dist/win64
DEMO := build/demo

setup:
	@bash tools/setup.sh

# The native build of everything, tools included.
build: setup
	@cmake --preset native >/dev/null
	@cmake --build --preset native

asan: setup
	@cmake --preset native-asan >/dev/null
	@cmake --build --preset native-asan

# The Windows saver: dist/win64/ImageSaver.scr.
# The frame loop's thread tests under ThreadSanitizer.
tsan: setup
	@cmake --preset native-tsan >/dev/null
	@cmake --build --preset native-tsan

win: setup
	@cmake --preset win64 >/dev/null
	@cmake --build --preset win64
	@mkdir -p $(DIST)
	@cp build/win64/src/ImageSaver.scr $(DIST)/

test: build asan tsan win
	ctest --preset native
	ctest --preset native-asan
	ctest --preset native-tsan
	@bash tools/run-fuzzers.sh 3
	ctest --preset win64

# The demo saver: the saver, its settings file and its generated pictures in one folder.
demo: build win
	@mkdir -p $(DEMO)
	@build/native/tools/demo/imagesaver-demo-pictures $(DEMO) >/dev/null
	@cp demo/ImageSaver.002 $(DIST)/ImageSaver.scr $(DEMO)/

run: demo
	@echo "Demo saver in $(DEMO); what it loads:"
	@echo
	@build/native/tools/imagesaver-tool settings $(DEMO)/ImageSaver.scr
	@build/native/tools/imagesaver-tool sheet $(DEMO)/balloons.bmp $(DEMO)/checker.bmp --progress 40 \
		-o $(DEMO)/transitions-40.png
	@echo
	@echo "Every transition style at Progress 40: $(DEMO)/transitions-40.png"

# The picture decoders' fuzzers, a minute each (make test runs them for seconds).
fuzz: setup
	@bash tools/run-fuzzers.sh 60

bench: build
	build/native/bench/render_bench --benchmark_min_time=0.05
	build/native/bench/frame_loop_bench
	build/native/bench/load_bench

clean:
	rm -rf build dist
