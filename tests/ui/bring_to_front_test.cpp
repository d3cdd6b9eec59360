// Bringing many controls to the front in one pass gives the order that
// ZOrder(0) on each, in turn, gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/fake_host.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace {

std::vector<std::string> Order(const ui::Control& box) {
  std::vector<std::string> names;
  for (const ui::Control* c : box.Children())
    names.push_back(c->Name() + std::to_string(c->Index()));
  return names;
}

TEST(BringToFront, MatchesZOrderOneByOne) {
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop(metrics, pictures);
  // Controls by name: a1..a4, b1..b4 inside the box, "o" on the form.
  using Calls = std::vector<std::string>;
  auto order_after = [&](bool batch, const std::vector<Calls>& rounds) {
    ui::Form form(desktop, "F");
    auto& box = form.Add<ui::PictureBox>("Box");
    auto& a = form.AddArray<ui::Label>("A", &box);
    auto& b = form.AddArray<ui::Line>("B", &box);
    for (int i = 1; i <= 4; ++i) {
      a.Load(i);
      b.Load(i);
    }
    auto& outside = form.Add<ui::Label>("Outside");
    auto control = [&](const std::string& n) -> ui::Control& {
      if (n == "o") return outside;
      const int i = n[1] - '0';
      return n[0] == 'a' ? static_cast<ui::Control&>(a[i]) : b[i];
    };
    for (const Calls& round : rounds) {
      std::vector<ui::Control*> calls;
      for (const std::string& n : round) calls.push_back(&control(n));
      if (batch) {
        form.BringToFront(calls);
      } else {
        for (ui::Control* c : calls) c->ZOrder(0);
      }
    }
    auto inside = Order(box);
    std::vector<std::string> top;
    for (const ui::Control* c : form.Children()) top.push_back(c->Name());
    inside.insert(inside.end(), top.begin(), top.end());
    return inside;
  };
  // A control named twice takes the place of its last call. A batch that
  // runs again finds its controls already at the front (a lesson reloaded
  // as it was) and must leave that order; the same controls in another
  // order, or one more, must still be reordered.
  const Calls twice{"a3", "b1", "o", "a1", "a3", "b4"};
  const Calls once{"a2", "b1", "o", "a4", "b3"};
  const Calls swapped{"a4", "b1", "o", "a2", "b3"};
  const Calls longer{"a1", "a2", "b1", "o", "a4", "b3"};
  for (const std::vector<Calls>& rounds : std::vector<std::vector<Calls>>{
           {twice}, {twice, twice}, {once, once}, {once, swapped}, {once, longer}, {longer, once}})
    EXPECT_EQ(order_after(true, rounds), order_after(false, rounds));
}

// A batch that finds its controls at the front already (a lesson reloaded
// as it was) tells the host nothing; one that moves them tells it of each,
// in the batch's order.
TEST(BringToFront, TellsTheHostOnlyOfControlsItMoves) {
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop(metrics, pictures);
  ui::FakeHost host(desktop);
  ui::Form form(desktop, "F");
  auto& box = form.Add<ui::PictureBox>("Box");
  auto& a = form.AddArray<ui::Label>("A", &box);
  for (int i = 1; i <= 3; ++i) a.Load(i);
  auto zorders = [&] {
    std::vector<std::string> z;
    for (const std::string& c : host.changes)
      if (c.find(".zorder") != std::string::npos) z.push_back(c);
    host.changes.clear();
    return z;
  };
  form.BringToFront({&a[2], &a[1]});
  EXPECT_EQ(zorders(), (std::vector<std::string>{"A(2).zorder", "A(1).zorder"}));
  form.BringToFront({&a[2], &a[1]});
  EXPECT_EQ(zorders(), std::vector<std::string>{});
  EXPECT_EQ(Order(box), (std::vector<std::string>{"A0", "A3", "A2", "A1"}));
}

}  // namespace
