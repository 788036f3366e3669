// SPDX-License-Identifier: MIT
// Draws the program's football from one description, at 32 x 32 and
// 64 x 64 in at most 16 colours (transparent and 15 greys, black to
// white): as pixel arrays for the window, as PNGs for icon themes, and as
// a scalable SVG. Usage: make_icon OUT_DIR
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kCentre = 16.0;
constexpr double kRadius = 15.0;
constexpr double kOutline = 1.1;           // black rim
constexpr double kSeamWidth = 0.9;         // grey seams
constexpr double kPatchRadius = 5.0;       // circumradius of the centre patch
constexpr double kOuterPatchRadius = 4.6;  // and of the outer ones
constexpr double kRingDistance = 13.6;     // centre to an outer patch
constexpr double kForkDistance = 8.6;      // centre to where a seam forks
constexpr int kGreys = 15;

struct Point {
  double X, Y;
};

using Pentagon = std::array<Point, 5>;

Pentagon MakePentagon(Point centre, double radius, double turn) {
  Pentagon p;
  for (int i = 0; i < 5; ++i) {
    const double a = turn + i * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
    p[i] = {centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a)};
  }
  return p;
}

double Angle(int i, double offset) {
  return (i * 2 + offset) * std::numbers::pi / 5 - std::numbers::pi / 2;
}

Point Polar(double radius, double angle) {
  return {kCentre + radius * std::cos(angle), kCentre + radius * std::sin(angle)};
}

// The centre patch and five more across the seams from its edges, each
// with an edge towards the centre; the rim cuts them.
std::vector<Pentagon> Patches() {
  std::vector<Pentagon> patches = {MakePentagon({kCentre, kCentre}, kPatchRadius, 0)};
  for (int i = 0; i < 5; ++i) {
    const double a = Angle(i, 1);
    patches.push_back(
        MakePentagon(Polar(kRingDistance, a), kOuterPatchRadius, a + std::numbers::pi / 2));
  }
  return patches;
}

// From each corner of the centre patch a seam runs out and forks to the
// nearest corners of the two outer patches beside it.
std::vector<std::array<Point, 2>> Seams() {
  const auto patches = Patches();
  std::vector<std::array<Point, 2>> seams;
  for (int i = 0; i < 5; ++i) {
    const Point fork = Polar(kForkDistance, Angle(i, 0));
    seams.push_back({patches[0][static_cast<std::size_t>(i)], fork});
    for (int side : {i, (i + 4) % 5}) {
      const Pentagon& outer = patches[static_cast<std::size_t>(side) + 1];
      const Point nearest =
          *std::min_element(outer.begin(), outer.end(), [&](const Point& l, const Point& r) {
            return std::hypot(l.X - fork.X, l.Y - fork.Y) < std::hypot(r.X - fork.X, r.Y - fork.Y);
          });
      seams.push_back({fork, nearest});
    }
  }
  return seams;
}

bool Inside(const Pentagon& p, Point q) {
  bool in = false;
  for (int i = 0, j = 4; i < 5; j = i++) {
    if ((p[i].Y > q.Y) != (p[j].Y > q.Y) &&
        q.X < (p[j].X - p[i].X) * (q.Y - p[i].Y) / (p[j].Y - p[i].Y) + p[i].X)
      in = !in;
  }
  return in;
}

double SegmentDistance(const std::array<Point, 2>& s, Point q) {
  const double dx = s[1].X - s[0].X, dy = s[1].Y - s[0].Y;
  double t = ((q.X - s[0].X) * dx + (q.Y - s[0].Y) * dy) / (dx * dx + dy * dy);
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(q.X - (s[0].X + t * dx), q.Y - (s[0].Y + t * dy));
}

// Brightness (0 black, 1 white) at a point inside the ball.
double Shade(Point q, const std::vector<Pentagon>& patches,
             const std::vector<std::array<Point, 2>>& seams) {
  const double r = std::hypot(q.X - kCentre, q.Y - kCentre);
  if (r > kRadius - kOutline) return 0;
  for (const Pentagon& p : patches)
    if (Inside(p, q)) return 0.08;
  for (const auto& s : seams)
    if (SegmentDistance(s, q) < kSeamWidth / 2) return 0.4;
  // Lit from the top left.
  const double light = ((q.X - kCentre) + (q.Y - kCentre)) / (2 * kRadius);
  return std::clamp(1.0 - 0.35 * std::max(0.0, light + 0.15), 0.0, 1.0);
}

int GreyOfLevel(int level) { return level * 255 / (kGreys - 1); }

// Grey level of each pixel (0 black to kGreys - 1 white), -1 transparent,
// drawn at size x size: the ball's 32-unit geometry scaled.
std::vector<int> Rasterize(int size) {
  const auto patches = Patches();
  const auto seams = Seams();
  const double unit = 32.0 / size;
  constexpr int kSamples = 8;
  std::vector<int> levels(static_cast<std::size_t>(size * size), -1);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double sum = 0;
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Point q = {(x + (sx + 0.5) / kSamples) * unit, (y + (sy + 0.5) / kSamples) * unit};
          if (std::hypot(q.X - kCentre, q.Y - kCentre) > kRadius) continue;
          ++inside;
          sum += Shade(q, patches, seams);
        }
      }
      if (inside * 2 < kSamples * kSamples) continue;  // transparent
      // Edge pixels blend towards the black rim.
      const double brightness = sum / (kSamples * kSamples);
      levels[static_cast<std::size_t>(y * size + x)] =
          static_cast<int>(std::lround(brightness * (kGreys - 1)));
    }
  }
  return levels;
}

// The pixels as a C array of 0xAARRGGBB words, for QImage::Format_ARGB32,
// so the window shows its icon without decoding anything.
void WritePixels(std::ofstream& out, const std::string& name, int size) {
  const std::vector<int> levels = Rasterize(size);
  out << "static const unsigned int " << name << "[" << size * size << "] = {";
  for (int i = 0; i < size * size; ++i) {
    const int level = levels[static_cast<std::size_t>(i)];
    const unsigned grey = level < 0 ? 0 : static_cast<unsigned>(GreyOfLevel(level));
    const unsigned argb = level < 0 ? 0u : 0xFF000000u | grey << 16 | grey << 8 | grey;
    char word[16];
    std::snprintf(word, sizeof word, "0x%08X,", argb);
    out << (i % 8 == 0 ? "\n    " : " ") << word;
  }
  out << "\n};\n";
}

void WriteHeader(const std::string& path) {
  std::ofstream out(path);
  out << "// Drawn by make_icon: the football at 32 and 64 pixels.\n#pragma once\n\n";
  WritePixels(out, "kFootball32", 32);
  WritePixels(out, "kFootball64", 64);
}

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::string& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const std::string& type, const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  out += type + data;
  PutBigEndian(out, Crc32(type + data));
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An indexed PNG: entry 0 transparent, then the greys. Its pixels are
// stored without compression, which zlib allows.
std::string Png(int size) {
  const std::vector<int> levels = Rasterize(size);
  std::string raw;
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < size; ++x)
      raw.push_back(static_cast<char>(levels[static_cast<std::size_t>(y * size + x)] + 1));
  }
  std::string zlib = {0x78, 0x01};
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    zlib.push_back(at + length == raw.size() ? 1 : 0);
    zlib.push_back(static_cast<char>(length & 0xFF));
    zlib.push_back(static_cast<char>(length >> 8));
    zlib.push_back(static_cast<char>(~length & 0xFF));
    zlib.push_back(static_cast<char>((~length >> 8) & 0xFF));
    zlib.append(raw, at, length);
    at += length;
    if (length == 0) break;
  }
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(zlib, (b << 16) | a);

  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(size));
  PutBigEndian(header, static_cast<std::uint32_t>(size));
  header += std::string{8, 3, 0, 0, 0};  // 8 bits, indexed
  std::string palette = {0, 0, 0};
  std::string alpha = {0};
  for (int level = 0; level < kGreys; ++level) {
    palette.append(3, static_cast<char>(GreyOfLevel(level)));
    alpha.push_back(static_cast<char>(0xFF));
  }
  std::string png = "\x89PNG\r\n\x1A\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "PLTE", palette);
  PutChunk(png, "tRNS", alpha);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", "");
  return png;
}

void WritePng(const std::string& path, int size) {
  std::ofstream(path, std::ios::binary) << Png(size);
}

// A Windows icon holding the football at several sizes, each as a PNG, as
// Windows reads them since Vista: Explorer, the taskbar, the Start menu.
void WriteIco(const std::string& path, const std::vector<int>& sizes) {
  std::string directory, images;
  PutLittleEndian(directory, 0, 2);  // reserved
  PutLittleEndian(directory, 1, 2);  // an icon
  PutLittleEndian(directory, static_cast<std::uint32_t>(sizes.size()), 2);
  std::size_t offset = 6 + 16 * sizes.size();
  for (int size : sizes) {
    const std::string png = Png(size);
    directory.push_back(static_cast<char>(size >= 256 ? 0 : size));  // width, 0 for 256
    directory.push_back(static_cast<char>(size >= 256 ? 0 : size));  // height
    directory += std::string{0, 0};                                  // no palette, reserved
    PutLittleEndian(directory, 1, 2);                                // planes
    PutLittleEndian(directory, 32, 2);                               // bits per pixel
    PutLittleEndian(directory, static_cast<std::uint32_t>(png.size()), 4);
    PutLittleEndian(directory, static_cast<std::uint32_t>(offset), 4);
    offset += png.size();
    images += png;
  }
  std::ofstream(path, std::ios::binary) << directory << images;
}

std::string Points(const Pentagon& p) {
  std::string text;
  char buffer[32];
  for (const Point& q : p) {
    std::snprintf(buffer, sizeof buffer, "%.3f,%.3f ", q.X, q.Y);
    text += buffer;
  }
  return text;
}

void WriteSvg(const std::string& path) {
  std::ofstream out(path);
  char buffer[160];
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
         "viewBox=\"0 0 32 32\">\n"
         "  <defs>\n"
         "    <clipPath id=\"ball\"><circle cx=\"16\" cy=\"16\" r=\"15\"/></clipPath>\n"
         "    <linearGradient id=\"light\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">\n"
         "      <stop offset=\"0.45\" stop-color=\"#FFFFFF\"/>\n"
         "      <stop offset=\"1\" stop-color=\"#A8A8A8\"/>\n"
         "    </linearGradient>\n"
         "  </defs>\n";
  out << "  <circle cx=\"16\" cy=\"16\" r=\"15\" fill=\"url(#light)\"/>\n";
  out << "  <g clip-path=\"url(#ball)\">\n";
  for (const auto& s : Seams()) {
    std::snprintf(buffer, sizeof buffer,
                  "    <line x1=\"%.3f\" y1=\"%.3f\" x2=\"%.3f\" y2=\"%.3f\" "
                  "stroke=\"#737373\" stroke-width=\"%.2f\"/>\n",
                  s[0].X, s[0].Y, s[1].X, s[1].Y, kSeamWidth);
    out << buffer;
  }
  for (const Pentagon& p : Patches())
    out << "    <polygon points=\"" << Points(p) << "\" fill=\"#141414\"/>\n";
  out << "  </g>\n";
  std::snprintf(buffer, sizeof buffer,
                "  <circle cx=\"16\" cy=\"16\" r=\"%.3f\" fill=\"none\" stroke=\"#000000\" "
                "stroke-width=\"%.2f\"/>\n",
                kRadius - kOutline / 2, kOutline);
  out << buffer << "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  WriteHeader(dir + "/football_pixels.h");
  WritePng(dir + "/football.png", 32);
  WritePng(dir + "/football-64.png", 64);
  WriteSvg(dir + "/football.svg");
  WriteIco(dir + "/football.ico", {16, 24, 32, 48, 64, 256});
  return 0;
}
