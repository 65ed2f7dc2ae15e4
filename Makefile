# ImageSaver: the two commands are `make run` and `make test`; both set the
# machine up first (tools/setup.sh installs what is missing and is quick when
# everything is there).
.PHONY: setup fresh-deps build install asan tsan win test fuzz run demo bench clean

DIST := dist/win64
DEMO := build/demo
# The demo saver as a user gets it: the saver under its own name, its settings file and pictures.
DEMO_SAVER := $(DIST)/ImageSaver Demo

setup:
	@bash tools/setup.sh

# The Windows libraries built from nothing into a throw-away cache, as a
# machine that has never seen the project builds them (CI runs this first).
fresh-deps:
	@d=$$(mktemp -d); trap 'rm -rf "$$d"' EXIT; IMAGESAVER_DEPS=$$d bash tools/setup.sh

# The native build of everything, tools included.
build: setup
	@cmake --preset native >/dev/null
	@cmake --build --preset native

# The Linux program under PREFIX: bin/imagesaver, lib/imagesaver/mpegdll.so (the music's
# decoder), share/imagesaver/places.bin (the place table), and for XScreenSaver
# libexec/xscreensaver/imagesaver (a link to the program) and
# share/xscreensaver/config/imagesaver.xml (the hack's description).
PREFIX ?= /usr/local
install: build
	@cmake --install build/native --prefix "$(PREFIX)"

asan: setup
	@cmake --preset native-asan >/dev/null
	@cmake --build --preset native-asan

# The frame loop's thread tests under ThreadSanitizer.
tsan: setup
	@cmake --preset native-tsan >/dev/null
	@cmake --build --preset native-tsan

# The Windows saver: dist/win64/ImageSaver.scr, mpegdll.dll and places.bin, the tool
# (imagesaver-tool.exe, whose `new` takes the saver from beside itself), and the
# demo saver beside them (its pictures are made by a native tool).
win: build
	@cmake --preset win64 >/dev/null
	@cmake --build --preset win64
	@mkdir -p $(DIST) "$(DEMO_SAVER)"
	@cp build/win64/src/ImageSaver.scr build/win64/src/music/mpegdll/mpegdll.dll \
		build/win64/share/imagesaver/places.bin build/win64/tools/imagesaver-tool.exe $(DIST)/
	@build/native/tools/demo/imagesaver-demo-pictures "$(DEMO_SAVER)" >/dev/null
	@cp $(DIST)/ImageSaver.scr "$(DEMO_SAVER)/ImageSaver Demo.scr"
	@cp demo/ImageSaver.002 "$(DEMO_SAVER)/ImageSaver Demo.002"
	@cp $(DIST)/mpegdll.dll $(DIST)/places.bin "$(DEMO_SAVER)/"

test: build asan tsan win
	ctest --preset native
	ctest --preset native-asan
	ctest --preset native-tsan
	@bash tools/run-fuzzers.sh 3
	xvfb-run -a -s "-screen 0 1024x768x24" ctest --preset win64

# The demo saver: the saver, its settings file and its generated pictures in one folder.
demo: build win
	@mkdir -p $(DEMO)
	@build/native/tools/demo/imagesaver-demo-pictures $(DEMO) >/dev/null
	@cp demo/ImageSaver.002 $(DIST)/ImageSaver.scr $(DEMO)/

run: demo
	@echo "Demo saver in $(DEMO_SAVER); what it loads:"
	@echo
	@build/native/tools/imagesaver-tool settings "$(DEMO_SAVER)/ImageSaver Demo.scr"
	@build/native/tools/imagesaver-tool sheet $(DEMO)/balloons.bmp $(DEMO)/checker.bmp --progress 40 \
		-o $(DEMO)/transitions-40.png
	@echo
	@echo "Every transition style at Progress 40: $(DEMO)/transitions-40.png"
	@echo
	@bash tools/run-demo.sh "$(DEMO_SAVER)" build/demo-shots

# The picture decoders' fuzzers, a minute each (make test runs them for seconds).
fuzz: setup
	@bash tools/run-fuzzers.sh 60

bench: build
	build/native/bench/render_bench --benchmark_min_time=0.05
	build/native/bench/frame_loop_bench
	build/native/bench/load_bench
	build/native/bench/backdrop_bench
	build/native/bench/latency_bench
	build/native/bench/settings_bench
	build/native/bench/places_bench
	build/native/bench/library_bench
	build/native/bench/metadata_bench

clean:
	rm -rf build dist
