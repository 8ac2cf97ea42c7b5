#pragma once
// Pages to PDF (one file, a page per printed page) or PNG (one file per page), through cairo,
// with the resident font's characters drawn from Nimbus Mono PS.
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "page.h"
#include "page_files.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;
struct libdeflate_compressor;

namespace preview {

class DotMasks;

// The monospace outline font, regular and bold, found through fontconfig.
class TextFaces {
 public:
  TextFaces();  // throws std::runtime_error when the font is not installed
  ~TextFaces();
  TextFaces(const TextFaces&) = delete;
  TextFaces& operator=(const TextFaces&) = delete;
  cairo_font_face_t* Face(bool bold) const { return bold ? bold_ : regular_; }

 private:
  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
};

// Draws a page with `unitsPerInch` device units to the inch (72 for PDF, the dpi for images).
void DrawPage(cairo_t* cr, const Page& page, const TextFaces& faces, double unitsPerInch);

// Pages drawn into files that appear only whole (page_files.h): Close puts them in place; a
// writer destroyed before leaves nothing.
class PageFiles : public PageSink {
 public:
  virtual void Close() = 0;  // throws std::runtime_error on a write error
  virtual int Pages() const = 0;
};

class PdfWriter : public PageFiles {
 public:
  explicit PdfWriter(std::string path);
  ~PdfWriter() override;
  void TakePage(Page page) override;
  void Close() override;
  int Pages() const override { return pages_; }

 private:
  std::string path_;
  std::string part_;
  std::FILE* file_ = nullptr;
  TextFaces faces_;
  std::unique_ptr<DotMasks> masks_;  // kept for the whole file, so that a PDF holds each once
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int pages_ = 0;
};

class PngWriter : public PageFiles {
 public:
  // "book.png" gives book-001.png, book-002.png, ...; a dpi of 0 draws each page at its
  // printer's horizontal resolution, so that every dot across is one pixel. With threads above
  // 1, pages are drawn on as many threads at once, the files the same.
  PngWriter(std::string path, double dpi, int threads = 1);
  ~PngWriter() override;
  void TakePage(Page page) override;
  void Close() override;
  int Pages() const override { return pages_; }
  std::string NameOf(int pageNumber) const { return set_.NameOf(pageNumber); }

 private:
  struct Drawer;  // what drawing one page needs: a compressor and its buffers
  struct Job {
    Page page;
    int fd;
    std::string name;
  };
  void Draw(Job& job, Drawer& drawer);
  void Work(Drawer& drawer);
  void Stop();

  PngSet set_;
  double dpi_;
  TextFaces faces_;
  std::vector<std::unique_ptr<Drawer>> drawers_;  // one, or one a thread
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable room_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::exception_ptr failure_;  // the first page that could not be drawn
  int pages_ = 0;
};

// A PNG set for a path ending in .png (its pages drawn on `threads` threads), else a PDF file.
std::unique_ptr<PageFiles> PageFilesFor(const std::string& path, int threads = 1);

// The ink of one page at `dpi` as an 8-bit alpha image (255 is black), for the PNG files and
// for tests that look at the drawn result.
std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> RenderImage(const Page& page, const TextFaces& faces,
                                                                       double dpi);

}  // namespace preview
