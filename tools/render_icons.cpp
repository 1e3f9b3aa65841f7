// Build step: renders the button pictures from their SVGs into PNGs (1x and 2x) and writes a
// resource file for them, so that a start needs neither the SVG icon plug-in nor an SVG parse.
//   render_icons <qrc-out> <png-folder> <size> <icon.svg>...
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

static bool render(const QString& svg, const QString& png, int size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image.save(png, "PNG");
}

int main(int argc, char** argv) {
    // Rendering needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: render_icons QRC FOLDER SIZE ICON.svg...\n");
        return 2;
    }
    const QString qrcPath = args[1];
    const QDir folder(args[2]);
    const int size = args[3].toInt();
    if (!QDir().mkpath(folder.path()) || size <= 0)
        return 2;
    QString qrc;
    QTextStream out(&qrc);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/iconpng\">\n";
    for (qsizetype i = 4; i < args.size(); ++i) {
        const QString name = QFileInfo(args[i]).completeBaseName();
        const QString one = folder.filePath(name + QStringLiteral(".png"));
        const QString two = folder.filePath(name + QStringLiteral("@2x.png"));
        if (!render(args[i], one, size) || !render(args[i], two, 2 * size)) {
            std::fprintf(stderr, "render_icons: cannot render %s\n", qPrintable(args[i]));
            return 1;
        }
        out << "    <file alias=\"" << name << ".png\">" << one << "</file>\n";
        out << "    <file alias=\"" << name << "@2x.png\">" << two << "</file>\n";
    }
    out << "  </qresource>\n</RCC>\n";
    out.flush();
    QFile file(qrcPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(qrc.toUtf8()) < 0)
        return 1;
    return 0;
}
