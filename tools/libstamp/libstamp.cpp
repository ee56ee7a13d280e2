// Records what each library the build made holds, for the program to check before it loads one
// (platform/ourlibrary.h): run after the libraries are linked, it writes a source file that the program is
// built with.
//
//   libstamp <output.cpp> <library>...
//
// The output defines builtlibraries() (app/builtlibraries.h): each library's file name, size and SHA-256,
// hashed with the same Qt the program hashes with. The file is rewritten only when that changes.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: libstamp <output.cpp> <library>...\n");
        return 2;
    }
    QByteArray entries;
    for (int i = 2; i < argc; ++i) {
        QFile library(QFile::decodeName(argv[i]));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!library.open(QIODevice::ReadOnly) || !hash.addData(&library)) {
            std::fprintf(stderr, "libstamp: cannot read %s\n", argv[i]);
            return 1;
        }
        entries += "        {\"" + QFile::encodeName(QFileInfo(library).fileName()) + "\", " + QByteArray::number(library.size())
            + ", \"" + hash.result().toHex() + "\"},\n";
    }
    const QByteArray source = "// Written by the build (tools/libstamp) when it linked the libraries: what each of them holds.\n"
                              "#include \"app/builtlibraries.h\"\n"
                              "\n"
                              "std::span<const ourlibrary::Built> builtlibraries()\n"
                              "{\n"
                              "    static constexpr ourlibrary::Built libraries[] = {\n"
        + entries
        + "    };\n"
          "    return libraries;\n"
          "}\n";
    QFile output(QFile::decodeName(argv[1]));
    if (output.open(QIODevice::ReadOnly) && output.readAll() == source)
        return 0;
    output.close();
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(source) != source.size() || !output.flush()) {
        std::fprintf(stderr, "libstamp: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
