// Arrays of the region code kept for reuse on the same thread. A transition
// builds its regions anew every frame; regions and working arrays that are
// done give their arrays back here, and the next operation takes them, so a
// frame reuses memory that is already mapped instead of asking the system
// for fresh pages (which on a virtual machine costs more than the work).
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace imagesaver::region_detail {

template <class T>
class ArrayPool {
public:
    // An empty array with the most room of those kept, if any.
    static std::vector<T> Take()
    {
        Arrays* arrays = Kept();
        if (!arrays || arrays->empty()) return {};
        auto largest = std::max_element(arrays->begin(), arrays->end(), ByCapacity);
        std::vector<T> items = std::move(*largest);
        *largest = std::move(arrays->back());
        arrays->pop_back();
        items.clear();
        return items;
    }

    // Keeps the array unless it is small (cheap to allocate anew), huge, or
    // smaller than all of the kept ones when there are enough of those.
    static void Give(std::vector<T>&& items)
    {
        Arrays* arrays = Kept();
        if (!arrays || items.capacity() < kMinItems || items.capacity() > kMaxItems) return;
        if (arrays->size() < kKeptArrays) {
            arrays->push_back(std::move(items));
            return;
        }
        auto smallest = std::min_element(arrays->begin(), arrays->end(), ByCapacity);
        if (smallest->capacity() < items.capacity()) *smallest = std::move(items);
    }

private:
    using Arrays = std::vector<std::vector<T>>;
    // Per thread and element type: at most 8 arrays of 4 KiB to 2 MiB (a
    // band shape on a 4K screen needs well under 1 MiB).
    static constexpr size_t kKeptArrays = 8;
    static constexpr size_t kMinItems = 4096 / sizeof(T);
    static constexpr size_t kMaxItems = (size_t{2} << 20) / sizeof(T);

    static bool ByCapacity(const std::vector<T>& a, const std::vector<T>& b) { return a.capacity() < b.capacity(); }

    struct Holder {
        Arrays arrays;
        Holder() { arrays.reserve(kKeptArrays); }  // so that giving back never allocates
        ~Holder() { Gone() = true; }
    };
    // Set once the thread's holder is destroyed: regions that outlive it (static
    // ones at exit) free their arrays. A plain flag, which outlives the holder.
    static bool& Gone()
    {
        thread_local bool gone = false;
        return gone;
    }
    static Arrays* Kept()
    {
        if (Gone()) return nullptr;
        thread_local Holder holder;
        return &holder.arrays;
    }
};

// A working array for the length of one operation.
template <class T>
class Scratch {
public:
    Scratch() : items_(ArrayPool<T>::Take()) {}
    ~Scratch() { ArrayPool<T>::Give(std::move(items_)); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return items_; }
    const std::vector<T>& operator*() const { return items_; }
    std::vector<T>* operator->() { return &items_; }
    const std::vector<T>* operator->() const { return &items_; }

private:
    std::vector<T> items_;
};

}  // namespace imagesaver::region_detail
