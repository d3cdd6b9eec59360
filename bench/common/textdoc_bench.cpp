// Loading and saving text documents: a 200-sentence lesson, and a
// dictionary-sized document of 5 MB of RTF (loading it is meant to take well
// under 50 ms).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/fileio.h"
#include "common/number.h"
#include "common/textdoc.h"
#include "lesson/format.h"

namespace {

// Times the text-document reader and writer, and the cutting of lesson text into records and
// items, on two synthetic texts built before the timed loops. Each file benchmark holds one
// TempFile: the saves overwrite it on every pass, while the loads write it once, reread it, and
// compare the last result with the source after the loop so that the check is not timed. Cutting
// works in memory and touches no file.
std::string Lesson200() {
  std::vector<std::string> records;
  for (int i = 0; i < 200; ++i) {
    std::string tokens = lesson::JoinTokenItems(
        {lesson::MakeWordItem("This", "this"), " ", lesson::MakeWordItem("is", "is"), " ",
         lesson::MakeWordItem("sentence", "sentence"), " ",
         lesson::MakeWordItem("number", "number"), " ", common::IntText(i), "."});
    std::string r = lesson::NewRecord(tokens, "这是第" + common::IntText(i) + "句，★☆◆。");
    // Sentences start 2.5 apart and last 2.25, so sentence 2 runs from 5 to 7.25 and sentence 3
    // starts at 7.5.
    r = lesson::ReplaceField(r, lesson::field::StartTime, common::NumberText(i * 2.5));
    r = lesson::ReplaceField(r, lesson::field::EndTime, common::NumberText(i * 2.5 + 2.25));
    records.push_back(r);
  }
  return lesson::JoinRecords(records);
}

// "$" + headword + "[" + phonetic + "]" + meaning, up to 5 MB of RTF.
std::string Dictionary5MB() {
  std::string text = "$";
  std::size_t rtf_size = 0;
  for (int n = 0; rtf_size < std::size_t{5} * 1024 * 1024; ++n) {
    // Braces and backslashes are RTF control characters, so each entry exercises escaping as well
    // as non-ASCII text.
    const std::string entry =
        "word" + common::IntText(n) + "[ˈwɜːd]n. 单词，字；话语；消息 v. 措辞 {x}\\$";
    // The RTF of an empty text is subtracted so that the document wrapper is not counted once per
    // entry. Adding up entries also avoids converting the whole growing text on every pass.
    rtf_size += common::TextToRtf(entry).size() - common::TextToRtf("").size();
    text += entry;
  }
  return text;
}

// The process id keeps concurrent runs apart, but two instances in one process would share a path,
// so each benchmark holds just one.
class TempFile {
 public:
  TempFile() {
    path_ = std::filesystem::temp_directory_path() /
            ("es-bench-" + common::IntText(static_cast<long>(getpid())) + ".dat");
  }
  ~TempFile() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_SaveLesson(benchmark::State& state) {
  const std::string text = Lesson200();
  TempFile file;
  for (auto _ : state) {
    if (!common::SaveTextDocument(file.path(), text)) state.SkipWithError("save failed");
  }
  // Counts the plain text, whereas BM_LoadDictionaryRtf counts the file on disk, so the two rates
  // are not directly comparable.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SaveLesson)->Unit(benchmark::kMicrosecond);

void BM_LoadLesson(benchmark::State& state) {
  const std::string text = Lesson200();
  TempFile file;
  common::SaveTextDocument(file.path(), text);
  std::string read;
  for (auto _ : state) {
    common::LoadTextDocument(file.path(), read);
    benchmark::DoNotOptimize(read.data());
  }
  if (read != text) state.SkipWithError("lesson did not read back");
}
BENCHMARK(BM_LoadLesson)->Unit(benchmark::kMicrosecond);

void BM_CutLessonRecords(benchmark::State& state) {
  const std::string text = Lesson200();
  for (auto _ : state) {
    int words = 0;
    for (auto record : lesson::CutRecords(text)) {
      const std::string fixed = lesson::FixUpRecord(record);
      for (auto item : lesson::TokenItems(lesson::Field(fixed, lesson::field::EnglishTokens))) {
        words += lesson::IsWordItem(item) ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(words);
  }
}
BENCHMARK(BM_CutLessonRecords)->Unit(benchmark::kMicrosecond);

void BM_LoadDictionaryRtf(benchmark::State& state) {
  const std::string text = Dictionary5MB();
  TempFile file;
  common::SaveTextDocument(file.path(), text);
  std::string read;
  for (auto _ : state) {
    common::LoadTextDocument(file.path(), read);
    benchmark::DoNotOptimize(read.data());
  }
  if (read != text) state.SkipWithError("dictionary did not read back");
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * std::filesystem::file_size(file.path())));
}
BENCHMARK(BM_LoadDictionaryRtf)->Unit(benchmark::kMillisecond);

void BM_SaveDictionary(benchmark::State& state) {
  const std::string text = Dictionary5MB();
  TempFile file;
  for (auto _ : state) {
    if (!common::SaveTextDocument(file.path(), text)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveDictionary)->Unit(benchmark::kMillisecond);

}  // namespace
