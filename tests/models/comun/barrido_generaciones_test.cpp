// Every model that registers a generation (its descriptor's genera) has its generation
// swept: a test of its own folder (tests/models/mNNN) hands a BarridoFallos to
// BarreYComprueba in a case whose name holds "Barrido", the cases scripts/barrido.sh runs,
// so that a model added to the registry cannot be left out of the sweep unseen.

#include "registry/registro.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "carpetas_prueba.h"

namespace {

TEST(BarridoGeneraciones, CadaGeneracionRegistradaSeBarre)
{
    const QDir modelos(QStringLiteral(KARDO_FIXTURES_DIR "/../models"));
    ASSERT_TRUE(modelos.exists()) << modelos.path().toStdString();
    // The sweeps: per model folder, the names ("Suite.Case") of the cases that hold "Barrido",
    // in the sources that call BarreYComprueba.
    static const QRegularExpression caso(QStringLiteral("TEST_P\\(\\s*(\\w+)\\s*,\\s*(\\w+)\\s*\\)"));
    QMultiHash<QString, QString> barridos;
    for (QDirIterator it(modelos.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        if (!texto.contains(QStringLiteral("BarreYComprueba(")))
            continue;
        const QString carpeta = QFileInfo(f.fileName()).dir().dirName();
        for (auto m = caso.globalMatch(texto); m.hasNext();) {
            const auto x = m.next();
            const QString nombre = x.captured(1) + QLatin1Char('.') + x.captured(2);
            if (nombre.contains(QStringLiteral("Barrido")))
                barridos.insert(carpeta, nombre);
        }
    }
    // A model's generation is swept in its own folder, or by a case that names its code
    // (the 340 books inside the 303's run: Barrido340, in the 303's folder).
    int barridas = 0;
    for (const ModeloFiscal *m : RegistroModelos::Todos()) {
        if (!m->genera)
            continue;
        const QString codigo = m->codigo;
        const bool hay = barridos.contains(QStringLiteral("m") + codigo.toLower())
                         || std::any_of(barridos.cbegin(), barridos.cend(), [&](const QString &n) { return n.contains(codigo); });
        EXPECT_TRUE(hay) << "el modelo " << codigo.toStdString()
                         << " registra su generación y no tiene su barrido (BarreYComprueba en un caso Barrido... de "
                            "tests/models/m" << codigo.toLower().toStdString() << ")";
        barridas += hay ? 1 : 0;
    }
    EXPECT_GT(barridas, 0);
}

}
