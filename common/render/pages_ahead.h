// Pages drawn ahead on other threads, a batch each, while the writer takes
// them in order: drawing a page (its play, its text, its dots) costs more
// than writing it, and pages do not depend on each other. A few batches at
// most wait drawn, so the memory stays that of a few batches however many
// pages there are.
#pragma once
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <future>
#include <vector>

namespace morv {

constexpr std::size_t kPagesABatch = 48, kBatchesAhead = 4;

// `draw(k)` gives page k (called on any thread, for each k below `count`);
// `write(page)` takes them in order on this thread until it returns false,
// and then false is the answer.
template <typename Draw, typename Write>
bool WritePagesDrawnAhead(std::size_t count, const Draw& draw, const Write& write) {
  using Page = decltype(draw(std::size_t{}));
  std::deque<std::future<std::vector<Page>>> ahead;
  std::size_t next = 0;
  auto launch = [&] {
    const std::size_t from = next, to = std::min(count, next + kPagesABatch);
    next = to;
    // The drawing threads take no signal: it stays with the program's.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    // Where no thread can be had, the batch is drawn when it is taken.
    ahead.push_back(std::async(std::launch::async | std::launch::deferred, [&draw, from, to] {
      std::vector<Page> pages;
      pages.reserve(to - from);
      for (std::size_t k = from; k < to; ++k) pages.push_back(draw(k));
      return pages;
    }));
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  };
  bool ok = true;
  while (ok && (next < count || !ahead.empty())) {
    while (next < count && ahead.size() < kBatchesAhead) launch();
    std::vector<Page> pages = ahead.front().get();
    ahead.pop_front();
    for (const Page& page : pages)
      if (ok && !write(page)) ok = false;
  }
  // A batch still drawing when a write failed is waited for: it uses `draw`.
  for (auto& batch : ahead) batch.wait();
  return ok;
}

}  // namespace morv
