#pragma once
// The content of the tutorials and the help: the sounds of the phonetics
// chart and its picture, the grammar articles, the help documents, the
// sample texts and the local pages with their address list.

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct HelpSources {
  std::filesystem::path source;       // tools/content/help
  std::filesystem::path program_dir;  // the program folder
  std::filesystem::path cache;        // speech and MP3 cache
  std::vector<std::string> lame_options;
};

// Makes every file; throws std::runtime_error when a source is missing or
// does not cover every cell and article of the tutorials.
void MakeHelpContent(const HelpSources& s);

}  // namespace content
