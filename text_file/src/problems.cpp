/*
 * Words problems for output and keeps the earliest ones in a heap of fixed size. Add takes them in
 * whatever order they are found; Take sorts them, hands them over and leaves the list empty for
 * further use.
 */
#include "text_file/problems.hpp"

#include <algorithm>

namespace text_file {

std::string FormatProblem(std::string_view file, const Problem& problem) {
  return std::string(file) + ":" + std::to_string(problem.line) + ":" +
         std::to_string(problem.column) + ": " + problem.message;
}

std::string FormatWarning(std::string_view file, const Problem& warning) {
  return FormatProblem(file, {warning.line, warning.column, "warning: " + warning.message});
}

void ProblemList::Add(Problem problem) {
  // count_ also counts problems that are dropped, which is how Take knows that the limit was
  // passed.
  Entry entry{std::move(problem), count_++};
  if (heap_.size() < kKept) {
    heap_.push_back(std::move(entry));
    std::push_heap(heap_.begin(), heap_.end(), Before);
  } else if (Before(entry, heap_.front())) {
    std::pop_heap(heap_.begin(), heap_.end(), Before);
    heap_.back() = std::move(entry);
    std::push_heap(heap_.begin(), heap_.end(), Before);
  }
}

std::vector<Problem> ProblemList::Take() {
  std::sort_heap(heap_.begin(), heap_.end(), Before);
  std::vector<Problem> problems;
  problems.reserve(heap_.size());
  for (Entry& entry : heap_) problems.push_back(std::move(entry.problem));
  if (count_ > kMaxProblems) {
    // Past the limit the heap holds 101 entries: 100 stay as they are, and the last gives its
    // place, but not its message, to the closing note.
    problems.resize(kMaxProblems + 1);
    problems.back().message = "too many problems; the rest are left out";
  }
  heap_.clear();
  count_ = 0;
  return problems;
}

bool ProblemList::Before(const Entry& a, const Entry& b) {
  if (a.problem.line != b.problem.line) return a.problem.line < b.problem.line;
  if (a.problem.column != b.problem.column) return a.problem.column < b.problem.column;
  return a.order < b.order;
}

}  // namespace text_file
