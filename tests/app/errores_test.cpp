#include "app/mmain.h"
#include "app/win/arranque.h"
#include "data/errorsql.h"
#include "entorno_app.h"
#include "support/guion.h"

#include <QDir>
#include <gtest/gtest.h>

// An error that escapes an event is shown and stops that action only.
TEST(ErrorNoAtendido, UnFicheroIniQueNoSePuedeEscribirSeAvisaYLaAccionTermina)
{
    EntornoApp e;
    // A folder where kardo.ini should be: the key cannot be written.
    ASSERT_TRUE(QDir().mkpath(Mmain::IniKardo()));
    Guion g;
    bool siguio = false;
    EXPECT_FALSE(Arranque::Atiende([&] {
        Mmain::GrabaCierreMarco();
        siguio = true;
        return true;
    }));
    EXPECT_FALSE(siguio);
    EXPECT_TRUE(g.contiene(QStringLiteral("No se puede escribir en el Fichero INI")));
}

TEST(ErrorNoAtendido, ElFinDelProgramaPasaYUnErrorSqlNoSeRepite)
{
    Guion g;
    EXPECT_THROW(Arranque::Atiende([]() -> bool { throw FinPrograma(); }), FinPrograma);
    EXPECT_FALSE(Arranque::Atiende([]() -> bool { throw ErrorSql(1, QStringLiteral("fallo")); }));
    EXPECT_FALSE(g.contiene(QStringLiteral("fallo")));
    EXPECT_TRUE(Arranque::Atiende([] { return true; }));
}
