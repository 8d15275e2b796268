#pragma once

// The server history: the addresses offered in the server address drop-down list, the most
// recently committed first, each at most once, at most kServerHistoryMax of them.
//
// The steps are written once, over any list that offers the operations below, so that the
// drop-down list on the page and a plain vector (for tests) follow exactly the same rules:
//   int Find(const std::string&)   index of the item with that text, or -1
//   void Erase(int index)
//   void InsertFirst(const std::string&)
//   int Count()
//   void EraseFrom(int index)      every item from index to the end

#include <string>
#include <vector>

inline constexpr int kServerHistoryMax = 10;

template <typename List> void CommitToServerHistory(List& list, const std::string& address) {
    const int found = list.Find(address);
    if (found >= 0) {
        list.Erase(found);
    }
    list.InsertFirst(address);
    if (list.Count() > kServerHistoryMax) {
        list.EraseFrom(kServerHistoryMax);
    }
}

// The same steps on a plain list of addresses.
void CommitToServerHistory(std::vector<std::string>& history, const std::string& address);
