#include "app/arbol_modelos.h"
#include "data/edition.h"

namespace {
const QStringList kAnuales{QStringLiteral("390"), QStringLiteral("347"), QStringLiteral("193"),
                           QStringLiteral("190"), QStringLiteral("180"), QStringLiteral("184")};
bool en(const QString &m, std::initializer_list<const char *> l)
{
    for (const char *x : l)
        if (m == QLatin1String(x)) return true;
    return false;
}
}

namespace ArbolModelos {

QList<Grupo> Grupos(const QString &apli, bool desarrollo)
{
    const bool nomina = apli == QLatin1String("N");
    QList<Grupo> g;
    Grupo irpf{QStringLiteral("Irpf"), {QStringLiteral("111")}};
    if (nomina && desarrollo) irpf.modelos << QStringLiteral("111PV");
    if (!nomina) irpf.modelos << QStringLiteral("115") << QStringLiteral("123") << QStringLiteral("130");
    if (apli == QLatin1String("O")) irpf.modelos << QStringLiteral("131");
    if (apli == QLatin1String("C")) irpf.modelos << QStringLiteral("202");
    g << irpf;
    if (!nomina) {
        g << Grupo{QStringLiteral("Iva"), {QStringLiteral("303")}};
        g << Grupo{QStringLiteral("Otros"), {QStringLiteral("349")}};
    }
    Grupo anu{QStringLiteral("Anuales"), {QStringLiteral("190")}};
    if (!nomina)
        anu.modelos << QStringLiteral("193") << QStringLiteral("180") << QStringLiteral("390")
                    << QStringLiteral("347") << QStringLiteral("184");
    g << anu;
    return g;
}

bool EsAnual(const QString &modelo) { return kAnuales.contains(modelo); }

QString Rechazo(const QString &modelo)
{
    const Edition &e = Edition::actual();
    if (e.es2020() || ModoDesarrollo::activo())
        return QString();
    if (EsAnual(modelo))
        return QStringLiteral("El modelo ") + modelo + QStringLiteral(" No está disponible en el año: ")
             + QString::number(e.ano());
    if (en(modelo, {"130", "202", "131"}))
        return QStringLiteral("Opción no disponible en la versión de modelos mensuales");
    return QString();
}

QString TextoBoton8(const QString &modelo)
{
    return en(modelo, {"111", "115", "123", "130", "131", "180", "184", "190", "193", "202", "303",
                       "347", "349", "390"})
               ? QStringLiteral("Consulta")
               : QStringLiteral("Cop.Elect");
}

QList<bool> ColumnasVisibles(const QString &m)
{
    QList<bool> v(16, false);
    const bool anual = EsAnual(m);
    v[0] = v[1] = v[2] = true;
    v[3] = v[4] = m == QLatin1String("130");
    v[5] = !anual;
    v[6] = !anual && m != QLatin1String("349") && m != QLatin1String("130");
    v[7] = v[11] = true;
    v[8] = v[9] = m == QLatin1String("390");
    v[10] = en(m, {"347", "193", "190", "180"});
    v[15] = m == QLatin1String("303");
    return v;
}

QString CampoPeriodo(const QString &m)
{
    return en(m, {"303", "349", "111", "115", "123"}) ? QStringLiteral("MiPer") : QStringLiteral("Per");
}

Menus MenusDe(const QString &m)
{
    Menus r;
    const bool periodico = !EsAnual(m);
    r.listados = periodico || m == QLatin1String("347");
    r.papelYNrc = periodico;
    r.declarados347 = m == QLatin1String("347");
    r.resumen202 = m == QLatin1String("202");
    r.resumen = en(m, {"111", "193", "190", "180"});
    r.certificados = en(m, {"193", "190", "180"});
    r.imprimir = en(m, {"111", "115"});
    r.consulta = m != QLatin1String("349") && m != QLatin1String("111PV");
    return r;
}

QStringList Cabeceras()
{
    return {QStringLiteral("Empresa"), QStringLiteral("Nombre empresa"), QStringLiteral("C.I.F."),
            QStringLiteral("Participe"), QStringLiteral("Dni"), QStringLiteral("Per"),
            QStringLiteral("Importe"), QString(), QStringLiteral("Modalidad"), QStringLiteral("Importe"),
            QStringLiteral("Nº Declarados"), QStringLiteral("Estado"), QStringLiteral("C"),
            QStringLiteral("N. Justificante"), QStringLiteral("Nombre fichero"), QStringLiteral("Rev")};
}

QStringList Campos()
{
    return {QStringLiteral("cod"), QStringLiteral("emp"), QStringLiteral("cif"), QStringLiteral("participe"),
            QStringLiteral("dni"), QStringLiteral("Per"), QStringLiteral("ingre"), QStringLiteral("Bloqueo"),
            QStringLiteral("Modalidad"), QStringLiteral("Importe"), QStringLiteral("NumDeclarados"),
            QStringLiteral("list"), QStringLiteral("decla"), QStringLiteral("njust"), QStringLiteral("nfic"),
            QStringLiteral("error")};
}

QString TextoEstado(const QString &list)
{
    const QString l = list.trimmed().toUpper();
    if (l == QLatin1String("G")) return QStringLiteral("Generado");
    if (l == QLatin1String("L")) return QStringLiteral("Listado");
    if (l == QLatin1String("T")) return QStringLiteral("Telemática");
    if (l == QLatin1String("M")) return QStringLiteral("Soporte");
    return list;
}

}
