#pragma once
// Real-estate account masks (MascarasInmobiliario of the source catalog, shared
// with the sibling programs): for one property (company and cadastral reference)
// the ledger accounts that feed each expense line of its income statement; the
// lines of company 0 with an empty reference are the default mask. And the
// expense totals of a property summed from the company's journal through its mask.
//
// Every statement runs on ConnOrigen; every row carries the program-wide Apli and
// the fiscal year. An instance serves one operation: set the inputs, call, read
// the outputs.

#include "data/modsql.h"
#include "data/recordset.h"

#include <QDate>
#include <QList>
#include <QString>

class ClsMascaraInmob {
public:
    // Outputs of MascaraReferencia: with a mask table of the older layout (without
    // Grupo) the column list of sums over the company's journal, else the query
    // over the work table BeneficiosInmo; the other stays empty. Both carry "?"
    // marks whose values are in the parameter lists.
    QString CamposSql;
    ModSQL::Parametros ParametrosCamposSql;
    QString Consulta;
    ModSQL::Parametros ParametrosConsulta;

    qint16 Empresa = 0;
    QString Referencia;
    bool General = false;          // the default mask stood in for the reference's own
    QString RefAccesorio;
    qint16 Linea = 0;
    QString Cuentas;
    QDate FecAmoCtaPrin;           // date of the asset of the reference's principal account

    // The expense totals of Empresa and Referencia (replaces this computer's rows of
    // BeneficiosInmo for the application and the fiscal year).
    void MascaraReferencia();
    // Runs what MascaraReferencia left: CamposSql over the journal of ConnEmpresa,
    // else Consulta on ConnOrigen. One row with C10, C20 ... (no row when both are empty).
    void AbreImportes(Recordset &rs) const;

    void BorrarMascaraSinCuentas();
    void BorrarMascaraReferenciaEmpresa();
    void BorrarMascaraReferenciaAccesorios();
    // The account list of one line of the reference's mask, or of the default mask
    // (General true) when the reference has no such line; empty when neither has it.
    QString DameValorMascara(const QString &linea);
    void GrabarMascara();
    // Exportar true: the fiscal year's mask replaces the previous year's; false the reverse.
    void PasarMascara(bool exportar);
    // Creates the table when missing, the default masks of "C" and "O" for the
    // fiscal year when missing, and line 75 where a company has none.
    void RevisaTabla();
    void AnadirMascaraReferenciaEmpresa();
    void CreaMascarasEjerciciosSiguientes();

    // One line of the default mask.
    struct LineaDefecto {
        int linea;
        QString titulo;
        int grupo, subGrupo, grupo1;
        QString tipo, editable, cuentasC, cuentasO;
    };
    static const QList<LineaDefecto> &LineasDefecto();

private:
    struct LineaMascara {
        Valor emp, apli, linea, referencia, titulo, cuentas, grupo, subGrupo, grupo1, tipo;
    };
    QList<LineaMascara> leeLineas();
    void borraMascara(const QString &referencia);
    QDate fechaAmortizacionPrincipal();
    void calculaBeneficios(const QList<LineaMascara> &lineas);
    void preparaBeneficiosInmo();
    void insertaImporteLinea(const LineaMascara &l);
    void totalizaGrupos(int emp);
    QString camposBeneficios();
    QString camposMascaraDiario(const QList<LineaMascara> &lineas, ModSQL::Parametros &p);
    void copiaMascaraEjercicio(int desde, int hasta);
};
