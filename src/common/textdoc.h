#pragma once
// Text documents: every data file of the program is read as the plain text of
// an RTF document, or of a plain GBK (code page 936) text file, and written
// whole as an RTF document in code page 936 with one font (宋体) and one
// paragraph holding the text. The closing paragraph mark of a document is not
// part of its text, so a saved text reads back exactly as it was saved.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/fileio.h"

namespace common {

// Reads file and puts its plain text into text. False (text emptied) when
// the file cannot be read.
bool LoadTextDocument(const std::filesystem::path& file, std::string& text);

// Writes text as an RTF document over file, atomically (see WriteFileAtomic):
// on failure the old file stays, false is returned and error gets the cause.
bool SaveTextDocument(const std::filesystem::path& file, std::string_view text,
                      WriteError* error = nullptr);

// The plain text of a file's bytes, as UTF-8:
// - RTF ("{\rtf" at the start): text in the declared code pages (\ansicpg,
//   the fonts' \fcharset and \cpg), \'xx byte escapes, \uN with its fallback
//   skipped, nested groups, destinations (\fonttbl, \colortbl, \stylesheet,
//   \info, pictures, \*\...) left out, \par, \line, \sect and \page as CR LF,
//   \tab as a tab; the final paragraph mark dropped.
// - Otherwise plain text: UTF-8 after a UTF-8 byte-order mark; else GBK when
//   the bytes are well-formed GBK; else UTF-8 when they are well-formed
//   UTF-8; else GBK with each malformed byte read as U+FFFD.
std::string DocumentBytesToText(std::string_view bytes);

// The RTF document of text (UTF-8): characters of GBK as \'xx bytes of code
// page 936, others as \uN?, "\", "{" and "}" escaped, CR LF as \par, a tab
// as \tab, other control characters as \uN?.
std::string TextToRtf(std::string_view text);

// A character format of a rich-text document; default values stand for the
// format of the control that shows it.
struct TextFormat {
  bool bold = false, italic = false, underline = false;
  long colour = -1;  // 0x00BBGGRR; -1 the automatic colour
  double size = 0;   // points; 0 the control's own size
  bool operator==(const TextFormat&) const = default;
};

// A document's text with its character formats: each run's format holds
// from its start (a character position of text, 0-based) to the next run's.
struct RichText {
  struct Run {
    long start;
    TextFormat format;
  };
  std::string text;
  std::vector<Run> runs;
};

// The text of a file's bytes as DocumentBytesToText gives it, with the
// character formats of an RTF document: \b, \i, \ul and \ulnone, \cf (the
// colour table), \fs and \plain; their group's end restores the format
// outside it. Plain text has no runs.
RichText DocumentBytesToRichText(std::string_view bytes);
// Reads file as a rich text; false (doc emptied) when it cannot be read.
bool LoadRichTextDocument(const std::filesystem::path& file, RichText& doc);

// True when bytes begin as an RTF document does.
bool LooksLikeRtf(std::string_view bytes);

}  // namespace common
