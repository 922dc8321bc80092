#include "app/mmain.h"

namespace {
ValoresPrograma g_valores;
QString g_admin = QStringLiteral("000");
}

namespace Mmain {
ValoresPrograma &Valores() { return g_valores; }
QString UsuarioAdministrador() { return g_admin; }
void EstableceUsuarioAdministrador(const QString &codigo) { g_admin = codigo; }
}
