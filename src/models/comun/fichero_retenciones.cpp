#include "models/comun/fichero_retenciones.h"

#include "common/declarante.h"
#include "common/empresas.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valor.h"
#include "data/valores_programa.h"
#include "data/vnif.h"

namespace FicheroRetenciones {

namespace {
QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
}

QStringList Declarantes(const QString &tabla, long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    QStringList nifs;
    if (desde == 0 && hasta == 0) {
        long d = 0, h = 0;
        QList<long> marcadas;
        if (!ComunMod::EmpresasMarcadas(d, h, marcadas))
            return nifs;
        for (long e : std::as_const(marcadas)) {
            QString nif, modo;
            int ndir = 0;
            ComunMod::DatosEmpresa(e, nif, ndir, modo);
            if (!nif.isEmpty() && !nifs.contains(nif))
                nifs << nif;
        }
        return nifs;
    }
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT DISTINCT emp, cif FROM %1 WHERE emp >= ? AND emp <= ? AND apli = ? AND ano = ?").arg(tabla)
                       + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" ORDER BY emp, cif"),
                   {qint64(desde), qint64(hasta), v.Apli, Edition::actual().ano()}, v.ConnModelos);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = texto(rs, "cif");
        if (!nifs.contains(nif))
            nifs << nif;
    }
    ModSQL::CierraRs(rs);
    return nifs;
}

Declarante LeeDeclarante(const QString &nif)
{
    Declarante d;
    Recordset rs;
    ComunMod::AbreDatosEmpresa(Valor(nif), rs, d.nif, d.nombre);
    if (d.nif.isEmpty())
        d.nif = nif;
    d.hayDatos = !rs.Eof();
    if (d.hayDatos) {
        const QString tel = texto(rs, "emp_tel").trimmed(), movil = texto(rs, "emp_movil").trimmed();
        d.telefono = !tel.isEmpty() ? tel : !movil.isEmpty() ? movil : texto(rs, "TelCon");
        d.contacto = texto(rs, "emp_pcon");
        d.firmante = texto(rs, "Firmante");
        d.cargo = texto(rs, "Cargo");
        d.chc = texto(rs, "emp_chc");
        d.sig = texto(rs, "emp_sig");
        d.dir = texto(rs, "emp_dir");
        d.num = texto(rs, "emp_num");
        d.pob = texto(rs, "emp_pob");
        d.cpos = texto(rs, "emp_cpos");
    }
    ModSQL::CierraRs(rs);
    return d;
}

QString CompletaNif(const QString &nif)
{
    if (nif.trimmed().isEmpty())
        return QString();
    Vnif v;
    return v.Validar(nif.trimmed()).left(9);
}

double LeeNumero(const QString &t)
{
    QString s;
    for (QChar c : t)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            s += c;
    QString n;
    int i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        n += s[i++];
    bool punto = false;
    for (; i < s.size(); ++i) {
        if (s[i].isDigit() && s[i].unicode() < 128)
            n += s[i];
        else if (s[i] == QLatin1Char('.') && !punto) {
            punto = true;
            n += s[i];
        } else
            break;
    }
    bool ok = false;
    const double r = n.toDouble(&ok);
    return ok ? r : 0;
}

qint64 Telefono(const Declarante &d) { return d.hayDatos ? qint64(LeeNumero(d.telefono)) : 0; }

}
