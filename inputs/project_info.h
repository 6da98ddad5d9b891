#pragma once
// Who and what a calculation book is for: the project block of its first
// page, which an engineer signs. Entered in the window's dialog, given as
// options of deckslab-report (--project-name= ...) and kept in an inputs
// file under the option's name with underscores (project_name=...).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace deckslab::inputs {

enum class ProjectItem { Name, Number, Member, Designer, Checker, Approver };
inline constexpr std::size_t kProjectItemCount = 6;

struct ProjectItemInfo {
  std::string_view key;     // in an inputs file: project_name
  std::string_view option;  // on the command line: project-name
  std::string_view label;   // on the book: 工程名称
};

inline constexpr std::array<ProjectItemInfo, kProjectItemCount> kProjectItems{{
    {"project_name", "project-name", "工程名称"},
    {"project_number", "project-number", "工程编号"},
    {"member", "member", "构件"},
    {"designer", "designer", "计算"},
    {"checker", "checker", "校核"},
    {"approver", "approver", "审核"},
}};

// UTF-8 texts by ProjectItem; an empty one is a blank to fill in by hand.
struct ProjectInfo {
  std::array<std::string, kProjectItemCount> texts;

  const std::string& operator[](ProjectItem item) const { return texts[static_cast<std::size_t>(item)]; }
  std::string& operator[](ProjectItem item) { return texts[static_cast<std::size_t>(item)]; }
  bool operator==(const ProjectInfo&) const = default;
};

}  // namespace deckslab::inputs
