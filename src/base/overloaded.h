// One visitor made of several lambdas, for std::visit.
#pragma once

namespace imagesaver {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace imagesaver
