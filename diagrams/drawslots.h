// The open drawings of one drawing kind: 1-based positions that stay stable
// (a closed drawing leaves an empty slot) and one current drawing.
#ifndef KENWISE_DIAGRAMS_DRAWSLOTS_H
#define KENWISE_DIAGRAMS_DRAWSLOTS_H

#include <vector>

template <class T> class DrawingSlots {
public:
    T* get(int n) const { return n >= 1 && n <= count() ? slots_[n - 1] : nullptr; }
    T* current() const { return get(current_); }
    int currentPosition() const { return current_; }
    int count() const { return static_cast<int>(slots_.size()); }
    // Appends a drawing and makes it current.
    void append(T* drawing)
    {
        slots_.push_back(drawing);
        current_ = count();
    }
    // Empties the slot of a drawing that is going away.
    void forget(const T* drawing)
    {
        for (int i = 0; i < count(); i++)
            if (slots_[i] == drawing) {
                slots_[i] = nullptr;
                if (current_ == i + 1) current_ = 0;
            }
    }
    // Makes drawing n current; none when n names no open drawing.
    void select(int n) { current_ = get(n) ? n : 0; }
    void clearCurrent() { current_ = 0; }

private:
    std::vector<T*> slots_;
    int current_ = 0;
};

#endif
