// Model 184: its descriptor in the registry.
#include "models/registro.h"

namespace {

// One row per entity, however many member lines its return has.
ConsultaSql consulta(const ContextoGrid &c, int orden)
{
    using namespace ConsultaGrid;
    ConsultaSql q(QStringLiteral("SELECT Mod184.emp AS Cod,") + c.nombreEmpresa
                  + QStringLiteral(" AS Emp,cif,apli,list,0 AS Ingre,0 AS per, ") + Bloqueo() + QStringLiteral(" AS Bloqueo")
                  + ConCsv(c, QStringLiteral(",csv")) + QStringLiteral(" FROM Mod184") + JoinDircon(QStringLiteral("Mod184")));
    q.donde(QStringLiteral("apli = ?"), {c.apli}).donde(QStringLiteral("ano = ?"), {c.ano});
    q.donde(CondicionPermisos(QStringLiteral("Mod184.emp")));
    if (c.unaEmpresa)
        q.donde(QStringLiteral("Mod184.emp = ?"), {qint64(c.empresa)});
    q.agrupa(QStringLiteral("Mod184.emp,") + c.nombreEmpresa + QStringLiteral(",Cif,apli,list,") + Bloqueo()
             + ConCsv(c, QStringLiteral(",csv")));
    q.ordena(orden == 1 || orden == 2 ? CampoOrden(orden) : QStringLiteral("cod"));
    return q;
}

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Anual(
        QStringLiteral("184"), QStringLiteral("Declaración informativa de entidades en régimen de atribución de rentas"), 6,
        {QStringLiteral("C"), QStringLiteral("O")});
    m.columnas = {0, 1, 2, 7, 11};
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool) { return consulta(c, orden); };
    m.generador = QStringLiteral("Gen184.GeneraModelo184");
    m.escritor = QStringLiteral("Mod184.GeneraFichero184");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
