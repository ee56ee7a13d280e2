// libFuzzer target for the rich-text page reader, built with clang only (libFuzzer is clang's):
//
//   CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja && cmake --build build-fuzz --target rtf_fuzz
//   mkdir -p corpus && cp data/basic/*.btf corpus/
//   ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen build-fuzz/tests/rtf_fuzz -max_len=65536 \
//       -timeout=10 -dict=tests/fuzz/rtf.dict corpus
//
// detect_leaks=0: fontconfig keeps the patterns of every font name it was asked for until the process ends,
// which the leak checker reports at exit. The time-boxed test tst_rtffuzz runs the same checks on every build.
#include "fuzz/rtffuzz.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(rtffuzz::maxinput))
        return -1;
    rtffuzz::runone(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
