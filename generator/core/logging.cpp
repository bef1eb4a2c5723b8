#include "logging_p.h"

namespace Zebrik {

const QLoggingCategory &ZEBRIK_LOG()
{
    static const QLoggingCategory category("ox.zebrik", QtInfoMsg);
    return category;
}

} // namespace Zebrik
