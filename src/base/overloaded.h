// One visitor made of several lambdas, for std::visit.
#pragma once

namespace imagesaver {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without deduction from an aggregate's bases (clang before 17).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace imagesaver
