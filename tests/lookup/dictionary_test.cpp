// The dictionary text: the first entry whose headword equals the word wins,
// letters compared without regard to ASCII case; appends and edits keep
// that rule; saves are atomic and a failed one keeps the old file.

#include "lookup/dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/textdoc.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using lookup::Dictionary;

const char* kText = "$apple[ap]苹果$bank[b1]银行$Bank[b2]河岸$look after[]照顾$";

TEST(Dictionary, FindsTheFirstEntryWhoseHeadwordEqualsTheWord) {
  Dictionary d;
  d.SetText(kText);
  const struct {
    const char* word;
    long entry;  // 0: a miss
  } cases[] = {
      {"apple", 1},      {"APPLE", 1},  // case folded, shown as stored
      {"app", 0},                       // the "[" must follow the word
      {"bank", 2},       {"BANK", 2},   // of two entries the earlier one
      {"look after", 4}, {"苹果", 0},   // meanings are not searched
      {"", 0},           {"ap[p", 0},  {"a$b", 0}, {"bank]", 0}, {"bank\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(d.Find(c.word), c.entry) << c.word;
  const lookup::EntryParts p = lookup::SplitEntry(d.Entry(3));
  EXPECT_EQ(p.headword, "Bank");
  EXPECT_EQ(p.phonetic, "b2");
  EXPECT_EQ(p.meaning, "河岸");
}

// Headwords are compared eight bytes at a time: long ones, ones that end at
// a word's edge or at the text's end, and the marks next to "A".."Z" and
// "a".."z", which are no letters.
TEST(Dictionary, FoldsOnlyAsciiLettersInHeadwordsOfAnyLength) {
  Dictionary d;
  d.SetText("$Extraordinarily[x]$ABCDEFGH@[y]$exactly8[z]$ÀÉ[w]$@AZ[`az{]$A Long Word At The End[");
  const struct {
    const char* word;
    long entry;
  } cases[] = {
      {"extraordinarily", 1},
      {"EXTRAORDINARILY", 1},
      {"extraordinaril", 0},
      {"abcdefgh@", 2},
      {"abcdefgh`", 0},
      {"EXACTLY8", 3},
      {"exactly", 0},
      {"ÀÉ", 4},
      {"àé", 0},
      {"@az", 5},
      {"`az", 0},
      {"[az", 0},
      {"a long word at the end", 6},
  };
  for (const auto& c : cases) EXPECT_EQ(d.Find(c.word), c.entry) << c.word;
}

TEST(Dictionary, ReachesOnlyEntriesAfterADollarAndWithABracket) {
  Dictionary d;
  d.SetText("lead[x]y$nobracket$ok[o]$tail[t");
  EXPECT_EQ(d.Find("lead"), 0);  // before the first "$"
  EXPECT_EQ(d.Find("nobracket"), 0);
  EXPECT_EQ(d.Find("ok"), 2);
  EXPECT_EQ(d.Find("tail"), 3);  // unterminated, still found
  const lookup::EntryParts p = lookup::SplitEntry(d.Entry(3));
  EXPECT_EQ(p.phonetic, "t");  // no "]": the phonetic runs to the end
  EXPECT_EQ(p.meaning, "");
  EXPECT_EQ(d.Text(), "lead[x]y$nobracket$ok[o]$tail[t");  // the text is kept exactly
}

TEST(Dictionary, AppendsAMissingWordOnceAndOnlyAWordThatCanNameAnEntry) {
  Dictionary d;
  d.SetText(kText);
  EXPECT_TRUE(d.AddMissing("Zorp"));
  EXPECT_EQ(d.Text(), std::string(kText) + "Zorp[]暂无解释$");
  EXPECT_FALSE(d.AddMissing("zorp"));  // found now, nothing more added
  EXPECT_EQ(d.Find("zorp"), 5);
  for (const char* bad : {"", "a$b", "a[b", "a]b", "a\nb", "a\r"}) EXPECT_FALSE(d.AddMissing(bad));
  EXPECT_EQ(d.EntryCount(), 6);
  // The earlier entry keeps winning after the append.
  EXPECT_EQ(d.Find("bank"), 2);
}

TEST(Dictionary, ATextWithoutItsMarksGetsThemBeforeTheFirstAppend) {
  const struct {
    const char* text;
    const char* after;
  } cases[] = {
      {"", "$w[]暂无解释$"},
      {"apple[a]x$", "$apple[a]x$w[]暂无解释$"},  // the first piece becomes reachable
      {"$apple[a]x", "$apple[a]x$w[]暂无解释$"},  // the last entry is closed first
      {"garbage", "$garbage$w[]暂无解释$"},
  };
  for (const auto& c : cases) {
    Dictionary d;
    d.SetText(c.text);
    EXPECT_TRUE(d.AddMissing("w")) << c.text;
    EXPECT_EQ(d.Text(), c.after) << c.text;
    EXPECT_NE(d.Find("w"), 0) << c.text;
  }
  Dictionary d;
  d.SetText("apple[a]x$");
  d.AddMissing("w");
  EXPECT_EQ(d.Find("apple"), 1);
  // The word of the first piece is there once its mark is given: not added.
  Dictionary e;
  e.SetText("apple[a]x$");
  EXPECT_FALSE(e.AddMissing("apple"));
  EXPECT_EQ(e.Find("apple"), 1);
  EXPECT_EQ(e.Text(), "$apple[a]x$");
}

TEST(Dictionary, AnEditChangesEveryEqualEntryAndNoOther) {
  Dictionary d;
  d.SetText("$bank[b]银行$bank[b]银行$bank[c]河岸$tree[t]树$bank[b]银行$");
  EXPECT_EQ(d.ReplaceEntries("bank[b]银行", "bank[b]银行；存钱"), 3);
  EXPECT_EQ(d.Text(),
            "$bank[b]银行；存钱$bank[b]银行；存钱$bank[c]河岸$tree[t]树$bank[b]银行；存钱$");
  EXPECT_EQ(d.ReplaceEntries("none[]x", "none[]y"), 0);
  EXPECT_EQ(d.ReplaceEntries("tree[t]树", "tree[t]a$b"), 0);  // a "$" would split the entry
  // A renamed first entry gives way to the next one with that headword.
  d.ReplaceEntries("bank[b]银行；存钱", "banks[b]银行");
  EXPECT_EQ(lookup::SplitEntry(d.Entry(d.Find("bank"))).phonetic, "c");
  EXPECT_EQ(d.Find("banks"), 1);
}

TEST(Dictionary, ReadsInTheBackgroundAndLooksUpOnceTheReadHasEnded) {
  test_support::TempFolder tmp;
  const fs::path file = tmp.path() / "lib.dll";
  ASSERT_TRUE(common::SaveTextDocument(file, kText));
  Dictionary d;
  d.BeginLoad(file);
  EXPECT_EQ(d.Find("Bank"), 2);  // waits for the read
  EXPECT_TRUE(d.Ready());
  Dictionary missing;
  missing.BeginLoad(tmp.path() / "none.dll");
  EXPECT_EQ(missing.Text(), "");
}

TEST(Dictionary, SavesInTheBackgroundAndTheLastChangeReachesTheFile) {
  test_support::TempFolder tmp;
  const fs::path file = tmp.path() / "lib.dll";
  Dictionary d;
  d.SetFile(file);
  d.SetText(kText);
  for (const char* w : {"one", "two", "three"}) d.AddMissing(w);
  EXPECT_TRUE(d.WaitSaved());
  std::string saved;
  ASSERT_TRUE(common::LoadTextDocument(file, saved));
  EXPECT_EQ(saved, d.Text());
  EXPECT_FALSE(d.TakeSaveFailure().has_value());
}

// A dictionary of a few thousand entries is held in several blocks that the
// saves share: appends across a block's end, the "$" put before a text
// without one, and edits in the first and the last block, each saved while
// the one before may still be written, all reach the file, and the file
// reads back to the same look-ups.
TEST(Dictionary, ChangesToALargeDictionaryWhileItIsSavedAllReachTheFile) {
  test_support::TempFolder tmp;
  const fs::path file = tmp.path() / "lib.dll";
  std::string text;
  for (int i = 0; i < 2500; ++i) text += "w" + std::to_string(i) + "[p]m$";
  Dictionary d;
  d.SetFile(file);
  d.SetText(text);  // no "$" before the first entry
  EXPECT_EQ(d.Find("w0"), 0);
  ASSERT_TRUE(d.AddMissing("fresh"));
  EXPECT_EQ(d.Find("w0"), 1);
  EXPECT_EQ(d.Find("w2499"), 2500);
  EXPECT_EQ(d.Find("fresh"), 2501);
  for (int i = 0; i < 1100; ++i) ASSERT_TRUE(d.AddMissing("more" + std::to_string(i)));
  EXPECT_EQ(d.ReplaceEntries("w3[p]m", "w3[q]changed"), 1);
  EXPECT_EQ(d.ReplaceEntries("more1099[]" + std::string(lookup::kNoMeaning), "more1099[r]last"), 1);
  EXPECT_EQ(d.ReplaceEntries("w2048[p]m", "renamed[p]m"), 1);
  ASSERT_TRUE(d.WaitSaved());

  std::string saved;
  ASSERT_TRUE(common::LoadTextDocument(file, saved));
  EXPECT_EQ(saved, d.Text());
  Dictionary again;
  again.SetText(saved);
  EXPECT_EQ(again.EntryCount(), d.EntryCount());
  for (const char* w : {"w0", "w3", "w2047", "w2048", "renamed", "fresh", "more0", "more1099"})
    EXPECT_EQ(again.Find(w), d.Find(w)) << w;
  EXPECT_EQ(d.Find("w2048"), 0);
  EXPECT_EQ(again.Entry(again.Find("w3")), "w3[q]changed");
  EXPECT_EQ(again.Entry(again.Find("more1099")), "more1099[r]last");
}

// A dictionary whose file was never read (a look-up before the start-up's
// load, a part tested on the program folder) must not replace the file by
// the few entries added since.
TEST(Dictionary, OneNeverReadLeavesItsFileAlone) {
  test_support::TempFolder tmp;
  const fs::path file = tmp.path() / "lib.dll";
  ASSERT_TRUE(common::SaveTextDocument(file, kText));
  Dictionary d;
  d.saveInline = true;
  d.SetFile(file);
  d.AddMissing("zorp");
  std::string saved;
  ASSERT_TRUE(common::LoadTextDocument(file, saved));
  EXPECT_EQ(saved, kText);
  // Once read, a change is saved.
  d.BeginLoad(file);
  d.AddMissing("zorp");
  ASSERT_TRUE(common::LoadTextDocument(file, saved));
  EXPECT_NE(saved.find("zorp"), std::string::npos);
}

TEST(Dictionary, AFailedSaveKeepsTheOldFileAndTheEntryAndIsToldOnce) {
  test_support::TempFolder tmp;
  const fs::path dir = tmp.path() / "SETTING";
  fs::create_directories(dir);
  const fs::path file = dir / "lib.dll";
  ASSERT_TRUE(common::SaveTextDocument(file, kText));
  // A folder the program cannot write into (when the tests run as root,
  // which ignores permissions, a file system that is read-only to all).
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  const bool writable = std::ofstream(dir / "probe").is_open();
  const fs::path target = writable ? fs::path("/proc/es-lib.dll") : file;
  Dictionary d;
  d.SetFile(target);
  d.SetText(kText);
  d.AddMissing("Zorp");
  EXPECT_FALSE(d.WaitSaved());
  EXPECT_NE(d.Find("zorp"), 0);  // kept in memory
  if (!writable) {
    std::string saved;
    ASSERT_TRUE(common::LoadTextDocument(file, saved));
    EXPECT_EQ(saved, kText);  // the old file, and no temporary beside it
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
  EXPECT_TRUE(d.TakeSaveFailure().has_value());
  d.AddMissing("Blip");
  d.WaitSaved();
  EXPECT_FALSE(d.TakeSaveFailure().has_value());  // one notice per run
  fs::permissions(dir, fs::perms::owner_all);
}

// A long run of random edits and additions over a well-filled index of
// headwords that differ in case: after each one every word finds what a
// search of the whole text for the first "$" word "[" (case folded) finds.
TEST(Dictionary, TheIndexAgreesWithASearchOfTheTextThroughEdits) {
  std::mt19937 rng(11);
  auto word = [&] {
    const std::string w = "w" + std::to_string(rng() % 1500);
    return rng() % 2 ? w : "W" + w.substr(1);
  };
  // Folded headword -> its first entry, by reading the text piece by piece.
  auto firstEntries = [](const std::string& text) {
    std::map<std::string, long> first;
    long entry = 0;
    for (std::size_t start = text.find('$'); start != std::string::npos;) {
      ++entry;
      const std::size_t next = text.find('$', start + 1);
      const std::string piece =
          text.substr(start + 1, next == std::string::npos ? next : next - start - 1);
      const std::size_t open = piece.find('[');
      if (open != std::string::npos) first.emplace(lookup::FoldWord(piece.substr(0, open)), entry);
      start = next;
    }
    return first;
  };
  std::string text = "$";
  for (int i = 0; i < 3000; ++i) text += word() + (rng() % 5 ? "[p]m" : "m") + "$";
  Dictionary d;
  d.SetText(text);
  for (int step = 0; step < 300; ++step) {
    if (step % 7 == 0) {
      d.AddMissing(word() + "x");
    } else {
      const long n = 1 + static_cast<long>(rng() % static_cast<unsigned>(d.EntryCount()));
      const std::string to = rng() % 6 ? word() + "[q]" + std::to_string(step) : "gone";
      EXPECT_GE(d.ReplaceEntries(d.Entry(n), to), 1);
    }
    const std::map<std::string, long> first = firstEntries(d.Text());
    for (int k = 0; k < 1500; ++k) {
      const std::string w = "w" + std::to_string(k);
      const auto it = first.find(w);
      ASSERT_EQ(d.Find(w), it == first.end() ? 0 : it->second) << w << " after step " << step;
      const auto itx = first.find(w + "x");
      ASSERT_EQ(d.Find(w + "x"), itx == first.end() ? 0 : itx->second) << w << "x";
    }
  }
}

TEST(Dictionary, RandomBytesNeitherCrashNorBreakTheLookUp) {
  test_support::TempFolder tmp;
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() % 256);
    if (round % 2)
      for (int i = 0; i < 200; ++i) bytes[rng() % bytes.size()] = "$[]"[rng() % 3];
    const fs::path file = tmp.path() / "lib.dll";
    std::ofstream(file, std::ios::binary) << bytes;
    Dictionary d;
    d.BeginLoad(file);
    d.Find("word");
    EXPECT_TRUE(d.AddMissing("word"));
    EXPECT_NE(d.Find("WORD"), 0);
  }
}

}  // namespace
