/*
 * Turns drawn pages into either one PDF stream or a set of PNG files behind a single interface,
 * with both kinds of page drawn in points from the top left. Callers pair BeginPage with EndPage
 * for each page and call Finish last; without Finish the PDF lacks its closing bytes and the PNG
 * set is not committed. Errors while drawing or writing do not interrupt the caller: they are kept
 * until Finish, which returns false and leaves the reason in problem_.
 */
#include "book/book_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <cstring>
#include <unistd.h>
#include <utility>

#include "preview/page_files.h"

namespace {

class PdfDocument final : public BookDocument {
 public:
  PdfDocument(PaperSize paper, PdfBytesWriter write) : BookDocument(paper), write_(std::move(write)) {
    // The surface keeps this as its closure and calls Take whenever it has bytes, so the object
    // must stay at one address while the surface lives.
    surface_ = cairo_pdf_surface_create_for_stream(&PdfDocument::Take, this, paper.width, paper.height);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Vemtrax");
    cr_ = cairo_create(surface_);
  }

  ~PdfDocument() override {
    // Destroying an unfinished surface finishes it: those bytes belong to no document.
    discarding_ = true;
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  void SetMetadata(const std::string& title, const std::string& author) override {
    if (!title.empty()) cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
    if (!author.empty()) cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_AUTHOR, author.c_str());
  }

  cairo_t* BeginPage() override {
    ++pages_;
    // One context serves the whole PDF, so this save, undone in EndPage, keeps a page's colours,
    // fonts and transforms from leaking into the next.
    cairo_save(cr_);
    return cr_;
  }

  void EndPage() override {
    cairo_restore(cr_);
    cairo_show_page(cr_);
  }

  void AddBookmark(const std::string& title, int pageIndex, double y) override {
    // Only pages already begun can be a target. Indexes count from 0 but cairo's destinations from
    // 1: index 2 with y 72.5 gives "page=3 pos=[0 72.50]".
    if (pageIndex < 0 || pageIndex >= pages_) return;
    char destination[64];
    std::snprintf(destination, sizeof destination, "page=%d pos=[0 %.2f]", pageIndex + 1, y);
    cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT, title.c_str(), destination,
                                  static_cast<cairo_pdf_outline_flags_t>(0));
  }

  bool Finish() override {
    // Drawing errors stick to the context, so its status is taken as well as the surface's.
    // Finishing sends the remaining bytes through Take, hence writeFailed_ is tested only
    // afterwards.
    cairo_status_t status = cairo_status(cr_);
    cairo_surface_finish(surface_);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
    if (writeFailed_) {
      problem_ = "the PDF could not be written";
    } else if (status != CAIRO_STATUS_SUCCESS) {
      problem_ = cairo_status_to_string(status);
    }
    return problem_.empty();
  }

 private:
  static cairo_status_t Take(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfDocument*>(closure);
    if (self->discarding_) return CAIRO_STATUS_SUCCESS;
    // After one refusal the writer is not called again, so it never receives bytes that follow a
    // gap.
    if (self->writeFailed_ || !self->write_({data, length})) {
      self->writeFailed_ = true;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }

  PdfBytesWriter write_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool writeFailed_ = false;
  bool discarding_ = false;
};

// Handles short writes: if 4096 of 8192 bytes are taken, the loop goes round for the other 4096.
// An interrupted call is repeated; a return of zero counts as failure, which avoids looping
// forever.
cairo_status_t WriteToDescriptor(void* closure, const unsigned char* data, unsigned int length) {
  const int fd = *static_cast<int*>(closure);
  while (length > 0) {
    const ssize_t written = ::write(fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return CAIRO_STATUS_WRITE_ERROR;
    data += written;
    length -= static_cast<unsigned int>(written);
  }
  return CAIRO_STATUS_SUCCESS;
}

class PngDocument final : public BookDocument {
 public:
  PngDocument(PaperSize paper, const std::string& path, double dpi)
      : BookDocument(paper), set_(path), scale_(dpi / kPointsPerInch) {
    // Pixel sizes are rounded to the nearest whole: at a scale of 2, a width of 595.28 points
    // gives 1191 pixels.
    image_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(paper.width * scale_)),
                                        static_cast<int>(std::lround(paper.height * scale_)));
  }

  ~PngDocument() override {
    if (cr_ != nullptr) cairo_destroy(cr_);
    cairo_surface_destroy(image_);
  }

  void SetMetadata(const std::string&, const std::string&) override {}
  void AddBookmark(const std::string&, int, double) override {}

  cairo_t* BeginPage() override {
    ++pages_;
    // All pages share one image, so the white paint must come first to wipe the previous page.
    // Scaling then lets callers draw in points.
    cr_ = cairo_create(image_);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_scale(cr_, scale_, scale_);
    return cr_;
  }

  void EndPage() override {
    // Read before the context is destroyed, since its error goes with it.
    const cairo_status_t status = cairo_status(cr_);
    cairo_destroy(cr_);
    cr_ = nullptr;
    if (!problem_.empty()) return;  // the set fails anyway: no more files
    if (status != CAIRO_STATUS_SUCCESS) {
      problem_ = cairo_status_to_string(status);
      return;
    }
    cairo_surface_flush(image_);
    WritePage();
  }

  bool Finish() override {
    if (problem_.empty() && cairo_surface_status(image_) != CAIRO_STATUS_SUCCESS)
      problem_ = cairo_status_to_string(cairo_surface_status(image_));
    if (!problem_.empty()) return false;  // the pages written go with the set
    try {
      set_.Commit();
    } catch (const std::runtime_error& failure) {
      problem_ = failure.what();
      return false;
    }
    return true;
  }

 private:
  void WritePage() {
    int fd = -1;
    try {
      fd = set_.CreatePage();
    } catch (const std::runtime_error& failure) {
      problem_ = failure.what();
      return;
    }
    const cairo_status_t status = cairo_surface_write_to_png_stream(image_, WriteToDescriptor, &fd);
    // Saved at once, because the calls below may change errno before the message is built.
    const int error = errno;
    const std::string page = set_.NameOf(set_.Count());
    // A close can report a late write error, but it must not hide an earlier failure, which the
    // next line reports.
    if (::close(fd) != 0 && status == CAIRO_STATUS_SUCCESS) problem_ = page + ": " + std::strerror(errno);
    if (status != CAIRO_STATUS_SUCCESS) problem_ = page + ": " + std::strerror(error);
  }

  preview::PngSet set_;  // each page written beside its place, the set put in place by Finish
  double scale_;
  cairo_surface_t* image_ = nullptr;
  // Non-null only between BeginPage and EndPage; the destructor frees it if a page was left open.
  cairo_t* cr_ = nullptr;
};

}  // namespace

std::unique_ptr<BookDocument> BookDocument::ToPdf(PaperSize paper, PdfBytesWriter write) {
  return std::make_unique<PdfDocument>(paper, std::move(write));
}

std::unique_ptr<BookDocument> BookDocument::ToPng(PaperSize paper, const std::string& path, double dpi) {
  return std::make_unique<PngDocument>(paper, path, dpi);
}

std::string PngPageName(const std::string& path, int pageNumber) { return preview::PngSet(path).NameOf(pageNumber); }
