#pragma once
// The window as its logic (window_logic.h) sees it: the texts of its controls,
// in and out. Each face implements it over its own controls; field texts are
// UTF-8, exactly as shown.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/fields.h"

namespace deckslab::window {

class WindowView {
 public:
  virtual ~WindowView() = default;

  // --- the fourteen input fields ---
  virtual std::string fieldText(Field field) const = 0;
  virtual void setFieldText(Field field, const std::string& text) = 0;

  // --- the model list ---
  // Replaces every entry; none is chosen afterwards.
  virtual void setModelList(const std::vector<std::string>& models) = 0;
  // Chooses entry `index`, or none for -1, without running the selection.
  // The logic passes only -1 or an index of the list.
  virtual void chooseModel(int index) = 0;
  // The chosen entry, -1 for none.
  virtual int chosenModel() const = 0;

  // --- the report area, which the user may also edit ---
  virtual void clearReport() = 0;
  // Each line becomes a new last paragraph; an empty area takes the first as
  // its only one. A line that ends in the failure mark (marksFailure,
  // report_writer.h) is a failed check's, shown in the failure colour.
  virtual void appendReportLines(const std::vector<std::string>& lines) = 0;
  // The area's lines as it holds them now; none when it is empty.
  virtual std::vector<std::string> reportLines() const = 0;
  // Puts the caret on line `line` and scrolls it into the middle of the
  // area, or with none, the caret and the view to the top.
  virtual void showReportLine(std::optional<std::size_t> line) = 0;
};

}  // namespace deckslab::window
