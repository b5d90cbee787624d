#include "app_resources.h"

// Q_INIT_RESOURCE declares the resource initialiser at the scope it is used in, which must be
// the global namespace.
static void init_compiled_resources() {
    Q_INIT_RESOURCE(resources);
}

namespace brenn {

void load_resources() {
    init_compiled_resources();
}

QIcon application_icon() {
    load_resources();
    QIcon icon;
    for (int size : {16, 32, 48, 128})
        icon.addFile(QStringLiteral(":/icons/icons/brenn-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace brenn
