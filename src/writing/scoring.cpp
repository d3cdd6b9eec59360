#include "writing/scoring.h"

#include "app/app.h"

namespace writing {

std::string PassedRecord(std::string_view record, std::string_view) { return std::string(record); }
long PassMark(std::string_view) { return 100; }
void Scoring::Bind(app::MainForm& /*form*/) { }
void Scoring::ResetCounters() { }
long Scoring::Score() const { return 0; }
void Scoring::Charge(Counter /*counter*/, long /*points*/) {}
void Scoring::ChargeWrong() { }
bool Scoring::Scored() const { return false; }
bool Scoring::Passes() const { return false; }
std::string Scoring::FailText() const { return {}; }
bool Scoring::StorePass() { return false; }
long Scoring::Recount() { return 0; }
void Scoring::ShowProgress() { }
bool Scoring::AllPassed() const { return false; }
std::string Scoring::PassText() const { return {}; }
void Scoring::CompleteLesson() { }

}  // namespace writing
