#pragma once
// The dialog 支承与配筋…, the same on the desktop and the page: groups of
// rows, each row a list to choose from, a text to type or a line to read.
// A face shows each group as a framed box under its caption and each row as
// a control named by the row's key (objectName, element id); on 确定 it
// writes back what the controls hold -- a list's chosen entry, a text as
// typed -- and hands the groups to applySupportsDialog.
//
// Two groups: 施工阶段支承, how the deck is carried while the concrete is
// cast (calc/deck_layout.h), and 使用阶段, how the slab is supported in use
// (calc/continuous_slab.h). Each is one function pair here (its rows from
// the logic's state, its state from its rows); the faces show whatever
// groups they are given.

#include <string>
#include <string_view>
#include <vector>

#include "calc/continuous_slab.h"
#include "calc/deck_layout.h"
#include "window/window_logic.h"

namespace deckslab::window {

struct DialogRow {
  enum class Kind {
    List,  // choose one of `options`; `chosen` is its index
    Text,  // type `text`
    Note,  // read `text`; nothing to edit
  };
  std::string key;      // the control's name, as an inputs file names the value
  std::string caption;  // with its unit, in front of the control
  Kind kind = Kind::Text;
  std::vector<std::string> options;
  int chosen = 0;
  std::string text;
};

struct DialogGroup {
  std::string key;
  std::string caption;
  std::vector<DialogRow> rows;
};

inline constexpr std::string_view kSupportsEntry = "支承与配筋…";
inline constexpr std::string_view kSupportsTitle = "支承与配筋";

// The dialog as the logic holds its choices now.
std::vector<DialogGroup> supportsDialog(const WindowLogic& logic);
// Hands the dialog's groups, as the face wrote them back, to the logic. A
// text that is no number is kept as typed, as the block's inputs are: the
// next 计算 (or table) stops on it with a message naming the input.
void applySupportsDialog(WindowLogic& logic, const std::vector<DialogGroup>& groups);

// 施工阶段支承: 压型钢板 (单跨, 连续两跨, 连续三跨), 临时支撑 (无, 每跨一道（L/2）,
// 每跨两道（L/3、2L/3）), lb, ri, 支承梁 (钢梁, 混凝土梁), and the hogging
// modulus the deck over a support is checked with, to read.
DialogGroup constructionSupportsGroup(const DeckLayout& layout, InputSource hoggingSource);
// The layout the group's rows hold; the hogging modulus, which the group
// only shows, stays `held`'s. A list entry out of its range leaves that
// part as `held` has it.
DeckLayout layoutOfGroup(const DialogGroup& group, const DeckLayout& held);

// 使用阶段: 按简支 or 按连续两跨 … 按连续七跨, the top bars' d, s and cover,
// ψq, the environment class (一 … 三b), the yearly mean humidity and the
// support moment redistributed, and, to read, the grades the bars and the
// concrete are taken as (those of 材料…: `slab`'s rebar and concrete).
DialogGroup useStageGroup(const ContinuousSlab& slab);
// The slab the group's rows hold, its grades `held`'s; a list entry out of
// its range leaves that part as `held` has it.
ContinuousSlab continuousSlabOfGroup(const DialogGroup& group, const ContinuousSlab& held);

// The hogging modulus line: 型号表 W⁻ef=12.5 cm³/m (where it came from, then
// the value), or 按毛截面 when there is none.
std::string hoggingModulusText(const std::string& modulus, InputSource source);

}  // namespace deckslab::window
