#pragma once
// Left, Top, Width and Height in twips, for a control and for a form.  Every setter goes through
// the owner's Move, so one place checks the size and places the window.
namespace forms {

template <class Owner>
class Placement {
public:
    long Left() const { return left_; }
    long Top() const { return top_; }
    long Width() const { return width_; }
    long Height() const { return height_; }
    void Left(long v) { Self().Move(v, top_, width_, height_); }
    void Top(long v) { Self().Move(left_, v, width_, height_); }
    void Width(long v) { Self().Move(left_, top_, v, height_); }
    void Height(long v) { Self().Move(left_, top_, width_, v); }

protected:
    Placement(long width, long height) : width_(width), height_(height) {}
    ~Placement() = default;

    long left_ = 0, top_ = 0, width_, height_;

private:
    Owner& Self() { return static_cast<Owner&>(*this); }
};

}  // namespace forms
