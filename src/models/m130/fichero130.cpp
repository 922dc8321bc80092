#include "models/m130/fichero130.h"

#include "bridge/sentencia.h"
#include "common/carpeta_presentacion.h"
#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/contribuyentes.h"
#include "models/comun/fichero_aeat.h"
#include "models/m130/cls130.h"

#include <memory>


namespace Gen130 {

namespace {

using namespace FicheroAeat;
const QString kSalto = QStringLiteral("\r\n");

double numero(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }
QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
QString col(const char *prefijo, int q, const char *sufijo)
{
    return QString::fromLatin1(prefijo) + QString::number(qBound(1, q, 4)) + QString::fromLatin1(sufijo);
}

// Page 01: the boxes 01 to 19 from position 109, 17 characters each.
Diseno pagina01()
{
    Diseno d{Constante(1, QStringLiteral("<T13001000> ")), Texto(13, 1, QStringLiteral("tipo")),
             TalCual(14, 95, QStringLiteral("declarante"))};
    // Boxes 03, 07, 11, 14, 17 and 19 have a sign in the design; the others do not.
    for (int i = 1; i <= 19; ++i) {
        const bool conSigno = i == 3 || i == 7 || i == 11 || i == 14 || i == 17 || i == 19;
        const QString fuente = QStringLiteral("c%1").arg(i);
        d << (conSigno ? Importe(109 + 17 * (i - 1), 15, 2, fuente) : ImporteSinSigno(109 + 17 * (i - 1), 15, 2, fuente));
    }
    d << Texto(432, 1, QStringLiteral("comple")) << Texto(433, 13, QStringLiteral("numcomple"))
      << Texto(446, 34, QStringLiteral("iban")) << Blancos(480, 109) << Constante(589, QStringLiteral("</T13001000>"));
    return d;
}

}

QString Trama130(const Cls130 &r, const QString &declarante, const OpcionesFichero130 &o, const QString &iban)
{
    const double R = QvaRCom::Redondea(r.Ingre, 2);
    QString tipo;
    if (R == 0)
        tipo = QStringLiteral("N");
    else if (R > 0)
        tipo = o.modo == QLatin1String("I") ? o.tipo.left(1) : QStringLiteral(" ");
    else
        tipo = r.Per < 4 ? QStringLiteral("B") : QStringLiteral("N");
    QHash<QString, Valor> v;
    v.insert(QStringLiteral("tipo"), Valor(tipo));
    v.insert(QStringLiteral("declarante"), Valor(declarante));
    const double c[] = {r.C01, r.C02, r.C03, r.C04, r.C05, r.C06, r.C07, r.C08, r.C09, r.C10,
                        r.C11, r.C12, r.C13, r.C14, r.C15, r.C16, r.C17, r.C18, r.Ingre};
    for (int i = 0; i < 19; ++i)
        v.insert(QStringLiteral("c%1").arg(i + 1), Valor(QvaRCom::Redondea(c[i], 2)));
    const bool comple = o.complementaria == QLatin1String("S") || !r.Numcomple.isEmpty();
    v.insert(QStringLiteral("comple"), Valor(comple ? QStringLiteral("X") : QStringLiteral(" ")));
    v.insert(QStringLiteral("numcomple"),
             Valor(comple ? (r.Numcomple.isEmpty() ? o.justificante : r.Numcomple) : QString()));
    v.insert(QStringLiteral("iban"), Valor(!iban.isEmpty() && o.efectivo != QLatin1String("S") ? iban : QString()));
    const QString periodo = QString::number(r.Per) + QLatin1Char('T');
    Trama t(QStringLiteral("130"), r.edicion().ano(), periodo);
    t.Auxiliar(Mmain::VersionNumero());
    try {
        t.Anade(Compone(pagina01(), DeValores(v), 600));
    } catch (const ErrorImporteNegativo &e) {
        throw ErrorImporteNegativo(e.casilla(), e.importe(),
                                   QStringLiteral("Casilla [%1]").arg(e.casilla().mid(1).toInt(), 2, 10, QLatin1Char('0')));
    }
    return t.Completa();
}

bool CompruebaEmpresasNif(const QString &nif, int q)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const QDate a = QvaRCom::FechaPeriodo(q, ano, true, QString(), false);
    const QDate b = QvaRCom::FechaPeriodo(q, ano, false, QString(), false);
    const QDate cero(1900, 12, 31);
    const bool kex = v.Apli != QLatin1String("C");
    auto activa = [&](Sentencia &s, const QString &r) {
        s << QStringLiteral(" AND (") << r << QStringLiteral(".ram_ini IS NULL OR ") << r << QStringLiteral(".ram_ini <= ")
          << ligado(cero) << QStringLiteral(" OR ") << r << QStringLiteral(".ram_ini < ") << ligado(a) << QStringLiteral(") AND (")
          << r << QStringLiteral(".ram_baj IS NULL OR ") << r << QStringLiteral(".ram_baj <= ") << ligado(cero)
          << QStringLiteral(" OR ") << r << QStringLiteral(".ram_baj > ") << ligado(b) << QStringLiteral(")");
    };
    Sentencia s;
    if (!kex) {
        s << QStringLiteral("SELECT emp_cod AS emp FROM empconta WHERE apli = 'C' AND emp_cif = ") << ligado(nif)
          << QStringLiteral(" AND ") << col("emp_m130", q, "t") << QStringLiteral(" <> 'N'");
    } else {
        s << QStringLiteral("SELECT e.emp_cod AS emp FROM empconta e WHERE e.apli = 'O' AND e.emp_cif = ") << ligado(nif)
          << QStringLiteral(" AND EXISTS (SELECT 1 FROM ramas r WHERE r.ram_emp = e.emp_cod AND r.ejer = ") << ligado(ano)
          << QStringLiteral(" AND r.ram_130 <> 'N'");
        activa(s, QStringLiteral("r"));
        s << QStringLiteral(")");
    }
    s << QStringLiteral(" UNION SELECT c.com_emp AS emp FROM comuneros c INNER JOIN partcomu p ON p.emp = c.com_emp AND "
                        "p.cod = c.com_cod AND p.apli = c.apli WHERE c.com_nif = ")
      << ligado(nif) << QStringLiteral(" AND c.com_130 = 'S' AND c.apli = ") << ligado(v.Apli) << QStringLiteral(" AND COALESCE(p.")
      << col("p", q, "t") << QStringLiteral(",0) <> 0 AND p.ejer = ") << ligado(ano);
    if (kex) {
        s << QStringLiteral(" AND EXISTS (SELECT 1 FROM ramas r WHERE r.ram_emp = c.com_emp AND r.ejer = ") << ligado(ano)
          << QStringLiteral(" AND r.ram_130 = 'S'");
        activa(s, QStringLiteral("r"));
        s << QStringLiteral(")");
    }
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql + QStringLiteral(" ORDER BY 1"), s.parametros, v.ConnOrigen);
    QList<long> deben;
    for (; !rs.Eof(); rs.MoveNext())
        deben << long(numero(rs, QStringLiteral("emp")));
    ModSQL::CierraRs(rs);
    QStringList faltan;
    for (long emp : deben)
        if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod130 WHERE emp = ? AND per = ? AND apli = ? AND ano = ? "
                                                   "AND (cif = ? OR dni = ?)"),
                                    {qint64(emp), q, v.Apli, ano, nif, nif}, v.ConnModelos))
            faltan << QString::number(emp);
    if (faltan.isEmpty())
        return true;
    ComunI::Mensaje(QStringLiteral("El Nif: ") + nif + QStringLiteral(" No tiene generado el 130 en la/s empresa/s ") + kSalto
                        + kSalto + faltan.join(QStringLiteral(", ")),
                    ComunI::vbInformation);
    return false;
}

bool GeneraFichero130(const OpcionesFichero130 &o, QString &fichero, int *escritos)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const int per = o.trimestre;
    Contribuyentes::PasosFichero p;
    p.modelo = QStringLiteral("130");
    p.tabla = QStringLiteral("mod130");
    p.consulta = [&](long desde, long hasta) {
        Sentencia q;
        q << QStringLiteral("SELECT emp, cif, dni, ndni FROM mod130 WHERE per = ") << ligado(per) << QStringLiteral(" AND apli = ")
          << ligado(v.Apli) << QStringLiteral(" AND ano = ") << ligado(ano);
        if (!o.cifComunero.isEmpty())
            q << QStringLiteral(" AND emp = ") << ligado(qint64(desde)) << QStringLiteral(" AND dni = ") << ligado(o.cifComunero);
        else if (!o.cifEmpresa.isEmpty())
            q << QStringLiteral(" AND emp = ") << ligado(qint64(desde)) << QStringLiteral(" AND cif = ") << ligado(o.cifEmpresa);
        else
            q << QStringLiteral(" AND emp >= ") << ligado(qint64(desde)) << QStringLiteral(" AND emp <= ") << ligado(qint64(hasta));
        q << ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) << QStringLiteral(" ORDER BY emp, dni, ndni");
        return q;
    };
    p.compruebaNif = [per](const QString &nif) { return CompruebaEmpresasNif(nif, per); };
    p.salida = [&](const Contribuyentes::Fila &f, const QString &nif, Recordset &d, long hasta) {
        Contribuyentes::Salida s;
        auto r = std::make_shared<Cls130>();
        r->Anadir = false;
        r->Listar = true;
        r->Per = per;
        r->Emp = int(f.emp);
        r->Cif = f.cif;
        r->CifComu = f.dni;
        r->NdirComu = QString::number(f.ndni);
        r->DatosPeriodo(f.emp, f.cif, per, f.dni, f.ndni, true);
        if (r->MalViv)
            return s;
        const QString declarante = ComunMod::RegistroDeclarante(d, per, QStringLiteral("130"), QStringLiteral("T"));
        const QString iban = texto(d, QStringLiteral("IbanAeat")).trimmed();
        s.escribir = true;
        s.ruta = Contribuyentes::RutaFichero(QStringLiteral("130"), per, o.modo, f, hasta, d);
        s.trama = [r, declarante, o, iban] { return Trama130(*r, declarante, o, iban); };
        s.trasMarcar = [r, nif] { r->GraTotLis(nif); };
        return s;
    };
    Contribuyentes::PeticionFichero e;
    e.desde = o.desde;
    e.hasta = o.hasta;
    e.periodo = per;
    e.modo = o.modo;
    e.fechaPresentacion = o.fechaPresentacion;
    return Contribuyentes::EjecutaFichero(p, e, fichero, escritos);
}

int GeneraFichero130(PeticionListado &p)
{
    OpcionesFichero130 o;
    o.desde = p.desdeEmpresa;
    o.hasta = p.hastaEmpresa;
    o.trimestre = p.periodo;
    o.modo = p.borrador ? QStringLiteral("B") : p.modo;
    o.fechaPresentacion = p.fechaPresentacion;
    o.complementaria = p.opciones.value(QStringLiteral("Complementaria")).toString();
    o.justificante = p.opciones.value(QStringLiteral("Justificante")).toString();
    o.efectivo = p.opciones.value(QStringLiteral("Efectivo")).toString();
    o.tipo = p.opciones.value(QStringLiteral("Domiciliacion")).toString();
    int n = 0;
    GeneraFichero130(o, p.fichero, &n);
    return n;
}

}
