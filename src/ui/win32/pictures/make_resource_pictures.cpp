// Turns the window's pictures (drawn by src/ui/qt/pictures/draw_pictures.cpp in the 16
// colours of the standard palette) into the Windows resource files: 4-bit bitmaps for
// the six buttons and 4-bit icons for the program and for a row without an icon.
//
// Run it when a picture changes and commit the files it writes:
//   cmake --build build/native --target ruduvive_make_resource_pictures
//   build/native/src/ui/win32/pictures/ruduvive_make_resource_pictures \
//       src/ui/qt/pictures src/ui/win32/pictures

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The standard 16-colour palette in its Windows order.
constexpr std::array<QRgb, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

int Distance(QRgb a, QRgb b) {
  const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
  return r * r + g * g + bl * bl;
}

// The palette entry nearest to the pixel; `inexact` counts pixels that are not one of
// the 16 colours (the small program icon is drawn smoothed and has a few).
int PaletteIndex(QRgb pixel, int& inexact) {
  int best = 0;
  for (int i = 1; i < 16; ++i) {
    if (Distance(pixel, kPalette[i]) < Distance(pixel, kPalette[best])) best = i;
  }
  if (Distance(pixel, kPalette[best]) != 0) ++inexact;
  return best;
}

bool Transparent(QRgb pixel) { return qAlpha(pixel) < 128; }

// BITMAPINFOHEADER for a 4-bit image; `height` is doubled for an icon's image and mask.
void PutInfoHeader(Bytes& out, int width, int height, std::uint32_t imageBytes) {
  Put32(out, 40);
  Put32(out, width);
  Put32(out, height);
  Put16(out, 1);  // planes
  Put16(out, 4);  // bits per pixel
  Put32(out, 0);  // BI_RGB
  Put32(out, imageBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 16);
  Put32(out, 0);
}

void PutPalette(Bytes& out) {
  for (QRgb colour : kPalette) {
    out.push_back(qBlue(colour));
    out.push_back(qGreen(colour));
    out.push_back(qRed(colour));
    out.push_back(0);
  }
}

int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// The 4-bit pixels, bottom row first; transparent pixels take palette entry 0.
Bytes PixelRows(const QImage& image, int& inexact) {
  Bytes out;
  const int rowBytes = RowBytes(image.width(), 4);
  for (int y = image.height() - 1; y >= 0; --y) {
    Bytes row(rowBytes, 0);
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      const int index = Transparent(pixel) ? 0 : PaletteIndex(pixel, inexact);
      row[x / 2] |= (x % 2 == 0) ? index << 4 : index;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// The icon's AND mask: 1 where the picture is transparent.
Bytes MaskRows(const QImage& image) {
  Bytes out;
  const int rowBytes = RowBytes(image.width(), 1);
  for (int y = image.height() - 1; y >= 0; --y) {
    Bytes row(rowBytes, 0);
    for (int x = 0; x < image.width(); ++x) {
      if (Transparent(image.pixel(x, y))) row[x / 8] |= 0x80 >> (x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

bool WriteFile(const QString& path, const Bytes& bytes) {
  std::ofstream file(path.toStdString(), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  file.close();
  if (!file) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return static_cast<bool>(file);
}

bool Load(const QString& path, QImage& image) {
  if (!image.load(path)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    return false;
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  return true;
}

// Only a note: such pixels take the nearest of the 16 colours.
bool Report(const QString& name, int inexact) {
  if (inexact != 0) {
    std::fprintf(stderr, "%s: %d pixels outside the 16 colours, mapped to the nearest\n",
                 qPrintable(name), inexact);
  }
  return true;
}

bool MakeBitmap(const QDir& from, const QDir& to, const char* picture, const char* bitmap) {
  QImage image;
  if (!Load(from.filePath(picture), image)) return false;
  int inexact = 0;
  const Bytes pixels = PixelRows(image, inexact);
  Bytes out;
  const std::uint32_t offset = 14 + 40 + 16 * 4;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + pixels.size());
  Put32(out, 0);
  Put32(out, offset);
  PutInfoHeader(out, image.width(), image.height(), pixels.size());
  PutPalette(out);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return Report(bitmap, inexact) && WriteFile(to.filePath(bitmap), out);
}

// One .ico file holding each picture as a 4-bit image with its mask.
bool MakeIcon(const QDir& from, const QDir& to, std::initializer_list<const char*> pictures,
              const char* icon) {
  std::vector<Bytes> images;
  std::vector<int> sizes;
  int inexact = 0;
  for (const char* picture : pictures) {
    QImage image;
    if (!Load(from.filePath(picture), image)) return false;
    const Bytes pixels = PixelRows(image, inexact);
    const Bytes mask = MaskRows(image);
    Bytes entry;
    PutInfoHeader(entry, image.width(), image.height() * 2, pixels.size() + mask.size());
    PutPalette(entry);
    entry.insert(entry.end(), pixels.begin(), pixels.end());
    entry.insert(entry.end(), mask.begin(), mask.end());
    images.push_back(entry);
    sizes.push_back(image.width());
  }
  Bytes out;
  Put16(out, 0);
  Put16(out, 1);  // an icon
  Put16(out, images.size());
  std::uint32_t offset = 6 + 16 * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    out.push_back(sizes[i]);
    out.push_back(sizes[i]);
    out.push_back(16);  // colours
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, images[i].size());
    Put32(out, offset);
    offset += images[i].size();
  }
  for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
  return Report(icon, inexact) && WriteFile(to.filePath(icon), out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s QT_PICTURES_FOLDER OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QDir from(QString::fromLocal8Bit(argv[1]));
  const QDir to(QString::fromLocal8Bit(argv[2]));
  bool ok = true;
  ok &= MakeBitmap(from, to, "return.png", "return.bmp");
  ok &= MakeBitmap(from, to, "discard.png", "discard.bmp");
  ok &= MakeBitmap(from, to, "source-folder.png", "source-folder.bmp");
  ok &= MakeBitmap(from, to, "backup-folder.png", "backup-folder.bmp");
  ok &= MakeBitmap(from, to, "open-with.png", "open-with.bmp");
  ok &= MakeBitmap(from, to, "about.png", "about.bmp");
  ok &= MakeIcon(from, to, {"ruduvive-32.png", "ruduvive-16.png"}, "ruduvive.ico");
  ok &= MakeIcon(from, to, {"stand-in.png"}, "stand-in.ico");
  return ok ? 0 : 1;
}
