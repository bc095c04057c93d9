// Draws the window's pictures: the six 48 x 48 button pictures, the program's icon at
// 16 and 32 pixels, the stand-in of a row without an icon and the file icons used where
// the desktop has no icon theme; and the program's icon for the desktop's launchers and
// software centres, at 48, 64, 128 and 256 pixels and as SVG. The pictures keep to the
// 16 colours of the standard palette and are drawn without smoothing, so every pixel is
// one of those colours.
//
// Run it when a picture changes and commit the files it writes (it is built where Qt's
// SVG module is installed, package qt6-svg-dev):
//   cmake --build BUILD --target ruduvive_draw_pictures
//   BUILD/src/ui/qt/ruduvive_draw_pictures src/ui/qt/pictures

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QString>
#include <QSvgGenerator>

#include <cstdio>
#include <functional>

namespace {

namespace vga {
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kOlive(0x80, 0x80, 0x00);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGray(0x80, 0x80, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
}  // namespace vga

using Drawing = std::function<void(QPainter&)>;

QPen SquarePen(const QColor& colour, int width) {
  return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// The monitor above the system unit, as outlines.
void DrawComputer(QPainter& p) {
  p.fillRect(0, 0, 48, 48, vga::kBlack);
  p.setPen(SquarePen(vga::kWhite, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(9, 5, 30, 22);    // screen bezel
  p.drawRect(13, 9, 22, 14);   // the picture area
  p.drawLine(21, 29, 27, 29);  // neck
  p.drawRect(5, 33, 38, 10);   // system unit
  p.drawLine(9, 38, 21, 38);   // drive slot
  p.fillRect(35, 37, 4, 3, vga::kWhite);  // power light
}

void DrawDiagonalCross(QPainter& p) {
  p.fillRect(0, 0, 48, 48, vga::kBlack);
  p.setPen(Qt::NoPen);
  p.setBrush(vga::kRed);
  p.drawPolygon(QPolygon({QPoint(8, 4), QPoint(24, 20), QPoint(40, 4), QPoint(44, 8),
                          QPoint(28, 24), QPoint(44, 40), QPoint(40, 44), QPoint(24, 28),
                          QPoint(8, 44), QPoint(4, 40), QPoint(20, 24), QPoint(4, 8)}));
}

// A folder seen from the front with its flap falling open.
void DrawOpenFolder(QPainter& p) {
  p.fillRect(0, 0, 48, 48, vga::kBlack);
  p.setPen(SquarePen(vga::kYellow, 2));
  p.setBrush(Qt::NoBrush);
  // The back of the folder with its tab.
  p.drawPolyline(QPolygon({QPoint(6, 39), QPoint(6, 11), QPoint(16, 11), QPoint(19, 15),
                           QPoint(36, 15), QPoint(36, 21)}));
  // The front flap, opened forwards.
  p.drawPolygon(QPolygon({QPoint(6, 39), QPoint(13, 21), QPoint(44, 21), QPoint(37, 39)}));
}

void DrawFirstAidCross(QPainter& p) {
  p.fillRect(0, 0, 48, 48, vga::kWhite);
  p.fillRect(18, 6, 12, 36, vga::kRed);
  p.fillRect(6, 18, 36, 12, vga::kRed);
}

// A small window with a blue title bar and a yellow cog in it.
void DrawWindowWithCog(QPainter& p) {
  p.fillRect(0, 0, 48, 48, vga::kWhite);
  p.setPen(SquarePen(vga::kBlack, 1));
  p.setBrush(vga::kSilver);
  p.drawRect(4, 6, 40, 36);
  p.fillRect(5, 7, 39, 7, vga::kBlue);
  p.fillRect(38, 8, 5, 5, vga::kSilver);  // close box
  p.fillRect(6, 9, 16, 2, vga::kWhite);   // title text

  const QPoint centre(24, 28);
  p.setPen(Qt::NoPen);
  p.setBrush(vga::kYellow);
  for (int tooth = 0; tooth < 8; ++tooth) {
    p.save();
    p.translate(centre);
    p.rotate(tooth * 45.0);
    p.drawRect(-2, -12, 5, 6);
    p.restore();
  }
  p.drawEllipse(centre, 8, 8);
  p.setBrush(vga::kOlive);
  p.drawEllipse(centre, 3, 3);
}

void DrawQuestionMark(QPainter& p) {
  p.fillRect(0, 0, 48, 48, vga::kBlack);
  p.setPen(SquarePen(vga::kBlue, 6));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRect(13, 5, 22, 20), 180 * 16, -230 * 16);
  p.drawLine(27, 24, 24, 27);
  p.drawLine(24, 27, 24, 32);
  p.setPen(Qt::NoPen);
  p.setBrush(vga::kBlue);
  p.drawRect(21, 37, 7, 7);
}

// A page with a folded corner; the base of the file icons.
void DrawPage(QPainter& p, int size, const QColor& paper, const QColor& edge) {
  const int right = size - 3, bottom = size - 1, fold = size / 4;
  const QPolygon outline({QPoint(2, 0), QPoint(right - fold, 0), QPoint(right, fold),
                          QPoint(right, bottom), QPoint(2, bottom)});
  p.setPen(SquarePen(edge, 1));
  p.setBrush(paper);
  p.drawPolygon(outline);
  p.drawPolyline(QPolygon({QPoint(right - fold, 0), QPoint(right - fold, fold),
                           QPoint(right, fold)}));
}

void DrawPlainFile(QPainter& p) { DrawPage(p, 16, vga::kWhite, vga::kGray); }

void DrawTextFile(QPainter& p) {
  DrawPage(p, 16, vga::kWhite, vga::kGray);
  p.setPen(SquarePen(vga::kNavy, 1));
  for (int y = 6; y <= 12; y += 2) p.drawLine(4, y, 10, y);
}

void DrawImageFile(QPainter& p) {
  DrawPage(p, 16, vga::kWhite, vga::kGray);
  p.fillRect(4, 6, 8, 7, vga::kTeal);
  p.setPen(Qt::NoPen);
  p.setBrush(vga::kGreen);
  p.drawPolygon(QPolygon({QPoint(4, 12), QPoint(7, 8), QPoint(9, 11), QPoint(10, 10),
                          QPoint(12, 12)}));
  p.fillRect(9, 7, 2, 2, vga::kYellow);
}

// The picture of a row whose work copy is gone: a grey page struck through in red.
void DrawStandIn(QPainter& p) {
  DrawPage(p, 16, vga::kSilver, vga::kGray);
  p.setPen(SquarePen(vga::kRed, 2));
  p.drawLine(4, 5, 11, 12);
  p.drawLine(11, 5, 4, 12);
}

// The program's icon: a document going down into a tray.
void DrawProgramIcon(QPainter& p, int size) {
  const double s = size / 32.0;
  p.scale(s, s);
  p.setPen(SquarePen(vga::kBlack, 1));
  p.setBrush(vga::kWhite);
  p.drawRect(9, 1, 14, 17);
  p.setPen(SquarePen(vga::kNavy, 1));
  for (int y = 5; y <= 13; y += 3) p.drawLine(12, y, 20, y);
  p.setPen(Qt::NoPen);
  p.setBrush(vga::kRed);
  p.drawPolygon(QPolygon({QPoint(13, 14), QPoint(19, 14), QPoint(19, 18), QPoint(23, 18),
                          QPoint(16, 25), QPoint(9, 18), QPoint(13, 18)}));
  p.setPen(SquarePen(vga::kBlack, 1));
  p.setBrush(vga::kTeal);
  p.drawPolygon(QPolygon({QPoint(1, 22), QPoint(7, 22), QPoint(9, 26), QPoint(23, 26),
                          QPoint(25, 22), QPoint(30, 22), QPoint(30, 30), QPoint(1, 30)}));
}

bool Save(const QString& folder, const QString& name, int size, const Drawing& draw,
          bool opaque) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(opaque ? vga::kBlack : QColor(Qt::transparent));
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
  }
  const QString path = QDir(folder).filePath(name);
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// The SVG holds the very strokes and fills of the 32-pixel icon, in its 32-unit grid.
bool SaveSvg(const QString& folder, const QString& name) {
  const QString path = QDir(folder).filePath(name);
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(QSize(32, 32));
  svg.setViewBox(QRect(0, 0, 32, 32));
  svg.setTitle(QStringLiteral("ruduvive"));
  svg.setDescription(QStringLiteral("A document going down into a tray"));
  QPainter painter;
  if (!painter.begin(&svg)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  DrawProgramIcon(painter, 32);
  painter.end();
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  bool ok = true;
  ok &= Save(out, "return.png", 48, DrawComputer, true);
  ok &= Save(out, "discard.png", 48, DrawDiagonalCross, true);
  ok &= Save(out, "source-folder.png", 48, DrawOpenFolder, true);
  ok &= Save(out, "backup-folder.png", 48, DrawFirstAidCross, true);
  ok &= Save(out, "open-with.png", 48, DrawWindowWithCog, true);
  ok &= Save(out, "about.png", 48, DrawQuestionMark, true);
  ok &= Save(out, "ruduvive-16.png", 16, [](QPainter& p) { DrawProgramIcon(p, 16); }, false);
  ok &= Save(out, "ruduvive-32.png", 32, [](QPainter& p) { DrawProgramIcon(p, 32); }, false);
  for (int size : {48, 64, 128, 256}) {
    ok &= Save(out, QStringLiteral("ruduvive-%1.png").arg(size), size,
               [size](QPainter& p) { DrawProgramIcon(p, size); }, false);
  }
  ok &= SaveSvg(out, "ruduvive.svg");
  ok &= Save(out, "stand-in.png", 16, DrawStandIn, false);
  ok &= Save(out, "file-plain.png", 16, DrawPlainFile, false);
  ok &= Save(out, "file-text.png", 16, DrawTextFile, false);
  ok &= Save(out, "file-image.png", 16, DrawImageFile, false);
  return ok ? 0 : 1;
}
