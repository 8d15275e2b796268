/*
 * Runs the shared history steps on a plain vector by wrapping it in an adapter that offers the
 * operations those steps need.
 */
#include "link/server_history.h"

#include <algorithm>

namespace {

struct VectorList {
    // A reference, not a copy: every change the steps make lands in the caller's vector itself.
    std::vector<std::string>& items;

    int Find(const std::string& text) const {
        const auto it = std::find(items.begin(), items.end(), text);
        return it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }
    void Erase(int index) { items.erase(items.begin() + index); }
    void InsertFirst(const std::string& text) { items.insert(items.begin(), text); }
    int Count() const { return static_cast<int>(items.size()); }
    void EraseFrom(int index) { items.erase(items.begin() + index, items.end()); }
};

} // namespace

void CommitToServerHistory(std::vector<std::string>& history, const std::string& address) {
    VectorList list{history};
    CommitToServerHistory(list, address);
}
