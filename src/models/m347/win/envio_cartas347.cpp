/*
 * Feeds the 347 letters to the export and mailing dialog: rows, addressees and PDF files. Row
 * requests go through ejecuta, which takes its arguments from the report parameters shared in
 * Mmain::Informes(), so those must be filled in before a call. The addressee list instead depends
 * on the company of the request the object was built with. The installed callback ties both to the
 * dialog and answers whether the process ran without being cancelled.
 */
#include "models/m347/win/envio_cartas347.h"

#include "data/procedimientos.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "mail/win/frmexportpdf.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"

#include <algorithm>

namespace {

// The position indexes the shared array directly, so it must exist there. Type 0 is read as text
// and every other type as an integer; a null gives an invalid QVariant.
QVariant valor(int posicion)
{
    const ParametroInforme &p = Mmain::Informes().ParamInforme[size_t(posicion)];
    if (p.valor.esNulo())
        return QVariant();
    return p.tipo == 0 ? QVariant(p.valor.texto()) : QVariant(qint64(QvaRCom::NuloACero(p.valor).entero()));
}

}

bool Cartas347Pdf::CreaProcedimiento(const QString &nomSp)
{
    return ComunI::CreaProcedimiento(nomSp, Mmain::Valores().ConnModelos, true,
                                     nomSp == Cartas347::kProcExterno ? QStringLiteral("I") : QString());
}

bool Cartas347Pdf::ejecuta(Recordset &rs, const QString &nomSp) const
{
    // This procedure takes parameters 1 to 7 by position, so their order matters.
    if (nomSp == Cartas347::kProcExterno) {
        QVariantList v;
        for (int i = 1; i <= 7; ++i)
            v << valor(i);
        return Cartas347::EjecutaExterno(rs, v);
    }
    // The company's document: all its parties; a party's: that NIF.
    const bool empresa = valor(9).toString() == QLatin1String("S");
    // Only the company, the scope and the NIF come from the report parameters; a null in position
    // 9 reads as empty text and so selects the single party.
    const long emp = long(valor(1).toLongLong());
    const int ano = Edition::actual().ano();
    const QString apli = Mmain::Valores().Apli;
    const QVariantList v = empresa ? Cartas347::ParametrosEmpresa(emp, ano, apli, p_.TextoLibre, false)
                                   : Cartas347::ParametrosParte(emp, ano, apli, p_.TextoLibre, valor(7).toString());
    return Cartas347::EjecutaEmpresa(rs, v);
}

// A failed read and an empty result both answer false.
bool Cartas347Pdf::HayDatos(const QString &nomSp)
{
    Recordset rs;
    return ejecuta(rs, nomSp) && !rs.Eof();
}

Recordset Cartas347Pdf::Filas(const QString &nomSp)
{
    Recordset rs;
    ejecuta(rs, nomSp);
    return rs;
}

bool Cartas347Pdf::ExportaPdf(const QString &nomInf, const QString &nomSp, const QString &rutaPdf)
{
    Recordset rs;
    if (!ejecuta(rs, nomSp))
        return false;
    Recordset lineas = Cartas347::LineasCartas(rs, p_.Cabe347 == QLatin1String("S"),
                                               Cartas347::FechaCarta(QDate::currentDate()));
    // Only a report error becomes a message and false; other exceptions reach the caller.
    try {
        MICristal::ExportaFilasPdf(lineas, nomInf, rutaPdf);
    } catch (const ErrorInforme &e) {
        ComunI::Mensaje(e.descripcion, ComunI::vbInformation);
        return false;
    }
    return true;
}

Recordset Cartas347Pdf::Declarados(const QString &, bool soloConDireccion)
{
    QList<Cartas347::Destinatario> d = Cartas347::DestinatariosEmpresa(p_.Empresa);
    if (soloConDireccion)
        d.removeIf([](const Cartas347::Destinatario &x) { return x.email.trimmed().isEmpty(); });
    // Names compare by character code, so "Álvarez" sorts after "Zamora"; equal names go by NIF.
    std::stable_sort(d.begin(), d.end(), [](const auto &a, const auto &b) {
        return a.nombre != b.nombre ? a.nombre < b.nombre : a.nif < b.nif;
    });
    QList<QVector<QVariant>> filas;
    for (const auto &x : d)
        filas << QVector<QVariant>{x.nif, x.nombre, x.email};
    Recordset rs;
    // Names, types and row values correspond by position: change the three together.
    rs.abre({QStringLiteral("b347_nif"), QStringLiteral("b347_nom"), QStringLiteral("dir_email")},
            {QMetaType::QString, QMetaType::QString, QMetaType::QString}, filas);
    return rs;
}

void InstalaEnvioCartas347()
{
    Cartas347::InstalaEnvioCorreo([](const Cartas347::PeticionCartas &p) {
        // Offered by the 2020 edition; the 2021 edition only in development mode.
        const Edition &e = Edition::actual();
        if (!e.es2020() && !ModoDesarrollo::activo()) {
            ComunI::Mensaje(QStringLiteral("Opción no disponible en el año: ") + QString::number(e.ano()),
                            ComunI::vbInformation);
            return false;
        }
        // Declared before the dialog, which keeps a pointer to it, so that it is destroyed after
        // it.
        Cartas347Pdf cartas(p);
        frmExportPDF f;
        f.Modelo = p.Modelo;
        f.NomInf = p.NomInf;
        f.NomSp = p.NomSp;
        f.TextoLibre = p.TextoLibre;
        f.Cabe347 = p.Cabe347;
        f.Empresa = qint32(p.Empresa);
        f.EnvioMail = p.EnvioMail;
        f.Cartas = &cartas;
        f.Carga();
        f.exec();
        // Cancelling is told by the Tag, not by what exec returns.
        if (f.Tag == QLatin1String("ESC")) {
            ComunI::Mensaje(QStringLiteral("Proceso cancelado por el usuario"), ComunI::vbInformation);
            return false;
        }
        return true;
    });
}
