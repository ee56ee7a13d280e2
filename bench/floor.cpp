// vvfloor: the cheapest window this toolkit can show, one QTextEdit and nothing else. The real-X benchmark
// (bench/realx_bench.py) runs it beside the program, so that each figure can be read against it.
#include <QApplication>
#include <QTextEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextEdit edit;
    edit.resize(600, 400);
    edit.show();
    return app.exec();
}
