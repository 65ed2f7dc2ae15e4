/*
 * Defines the null entry, which is always available, and a back end built once from a list holding
 * only that entry.
 */
#include "platform/null/null_back_end.h"

#include "platform/host.h"

namespace imagesaver::null {

const BackEndEntry kNullBackEnd{"null", [] { return true; }, FillHostBackEnd};

const BackEnd& NullBackEnd()
{
    static const BackEnd backEnd = [] {
        const BackEndEntry* const entries[] = {&kNullBackEnd};
        return *ChooseBackEnd(entries);
    }();
    return backEnd;
}

}  // namespace imagesaver::null
