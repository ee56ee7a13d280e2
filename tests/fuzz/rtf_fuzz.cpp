// libFuzzer target for the rich-text page reader. Not part of the normal build; build it by hand with clang
// from the worktree's top folder:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fPIC -I. -Itests \
//       $(pkg-config --cflags Qt6Widgets) tests/fuzz/rtf_fuzz.cpp platform/rtfreader.cpp platform/cp1252.cpp \
//       platform/vberror.cpp platform/modal.cpp platform/vbfunc.cpp \
//       $(pkg-config --libs Qt6Widgets Qt6Gui Qt6Core) -o rtf_fuzz
//   mkdir -p corpus && cp data/basic/*.btf corpus/
//   ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen ./rtf_fuzz -max_len=65536 -timeout=10 \
//       -dict=tests/fuzz/rtf.dict corpus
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
