/*
 * Turns dictionary entries into one "$"-separated text. Entries the format cannot hold are dropped
 * first, so they never compete with a usable spelling. The rest are merged under a case-folded
 * key, sorted and joined.
 */
#include "dictionary.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace content {

std::string FoldCase(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string BuildDictionaryText(std::vector<Entry> entries) {
  // An entry without a rank counts as 0x7FFFFFFF and so sorts behind the ranked ones. Equal ranks
  // fall back to byte order, where "China" comes before "china".
  auto better = [](const Entry& a, const Entry& b) {
    long ra = a.rank > 0 ? a.rank : 0x7FFFFFFF;
    long rb = b.rank > 0 ? b.rank : 0x7FFFFFFF;
    return std::tie(ra, a.headword) < std::tie(rb, b.headword);
  };
  std::unordered_map<std::string, size_t> chosen;  // folded headword -> index
  std::vector<Entry> kept;
  for (auto& e : entries) {
    if (!UsableHeadword(e.headword)) continue;
    if (e.phonetic.find_first_of("]$") != std::string::npos) continue;
    if (e.meaning.find('$') != std::string::npos) continue;
    std::string key = FoldCase(e.headword);
    auto it = chosen.find(key);
    if (it == chosen.end()) {
      // The stored index stays valid because kept only grows here; a better duplicate overwrites
      // its slot in place.
      chosen.emplace(std::move(key), kept.size());
      kept.push_back(std::move(e));
    } else if (better(e, kept[it->second])) {
      kept[it->second] = std::move(e);
    }
  }
  std::sort(kept.begin(), kept.end(), [&](const Entry& a, const Entry& b) {
    if (better(a, b)) return true;
    if (better(b, a)) return false;
    return FoldCase(a.headword) < FoldCase(b.headword);
  });
  std::string text = "$";
  for (const auto& e : kept) {
    text += e.headword;
    text += '[';
    text += e.phonetic;
    text += ']';
    text += e.meaning.empty() ? std::string("暂无解释") : e.meaning;
    text += '$';
  }
  return text;
}

}  // namespace content
