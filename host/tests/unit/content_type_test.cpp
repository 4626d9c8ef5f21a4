/*
 * Checks how a content type is chosen from a file's name and leading bytes. A known signature in
 * the bytes decides first, then the extension, and application/octet-stream is the answer when
 * neither is known. Names ending in .svg are the exception, as their bytes have no say.
 */
#include "content_type.hpp"

#include <gtest/gtest.h>

#include <string>

namespace varnello {
namespace {

// The span borrows the text's bytes, so the string must outlive its use.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ContentType, TheFivePageFilesByTheirExtension) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases{
      {"/index.html", "text/html"},
      {"/assets/index-87201f1e.js", "text/javascript"},
      {"/assets/index-391d236d.css", "text/css"},
      {"/page-icon.svg", "image/svg+xml"},
      {"/host-logo.svg", "image/svg+xml"},
      // the page's Devanagari font, however its first bytes read
      {"/assets/noto-sans-devanagari-devanagari-400-normal-650dde8a.woff2", "font/woff2"},
      {"/assets/INDEX.JS", "text/javascript"},
      {"/data.json", "application/json"},
      {"/no-extension", "application/octet-stream"},
      {"/dotted.folder/file", "application/octet-stream"},
      {"/archive.unknown", "application/octet-stream"},
  };
  // This text carries no known signature, so the name alone decides in each row.
  const std::string text = "<!doctype html>\n<p>text</p>\n";
  for (const auto& [name, type] : cases)
    EXPECT_EQ(content_type_for(name, bytes_of(text)), type) << name;
}

TEST(ContentType, LeadingBytesDecideBeforeTheExtension) {
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";
  // The length is given because the zero bytes would end a plain C string early: four parts of 4
  // bytes make 16.
  const std::string webp = std::string("RIFF\x10\x00\x00\x00WEBPVP8 ", 16);
  const std::string pdf = "%PDF-1.7\n";
  const std::string woff2("wOF2\x00\x01", 6);
  const std::string icon("\x00\x00\x01\x00\x01\x00", 6);
  EXPECT_EQ(content_type_for("/logo.bin", bytes_of(png)), "image/png");
  EXPECT_EQ(content_type_for("/logo.txt", bytes_of(png)), "image/png");
  EXPECT_EQ(content_type_for("/photo", bytes_of(webp)), "image/webp");
  EXPECT_EQ(content_type_for("/invoice.dat", bytes_of(pdf)), "application/pdf");
  EXPECT_EQ(content_type_for("/font", bytes_of(woff2)), "font/woff2");
  EXPECT_EQ(content_type_for("/favicon.ico", bytes_of(icon)), "image/x-icon");
}

TEST(ContentType, SvgIsNeverSniffed) {
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8);
  EXPECT_EQ(content_type_for("/page-icon.svg", bytes_of(png)), "image/svg+xml");
  EXPECT_EQ(content_type_for("/PAGE-ICON.SVG", bytes_of(png)), "image/svg+xml");
}

TEST(ContentType, TextAndPartialSignaturesAreNotSniffed) {
  // Near misses that must yield no type: "RIFF" without "WEBP" after its size, and signatures that
  // break off. Empty input yields none either.
  const std::vector<std::string> unsniffed{
      "",
      "import{a as b}from\"./x.js\";",
      ".viewer{width:100%}",
      "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
      "RIFF but no picture",
      std::string("\x89PNG", 4),  // shorter than the signature
      "GIF8",
  };
  for (const auto& text : unsniffed) EXPECT_FALSE(sniff_content_type(bytes_of(text))) << text;
}

}  // namespace
}  // namespace varnello
