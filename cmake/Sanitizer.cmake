# The sanitizers of the "asan" preset and of the fuzzing build: memory errors,
# undefined behaviour and leaks, each fatal at its first report.
set(ORDNARIUM_SANITIZER_FLAGS
    -fsanitize=address,undefined
    -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
