#include "sibling/esquema_hermanos.h"

#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/recordset.h"

#include <QSet>

namespace EsquemaHermanos {

namespace {

// Columns written compactly: "name type" pairs separated by commas, the type one of
// I (INTEGER), F (DOUBLE PRECISION), D (DATE) or Vn (VARCHAR(n)).
//
// Types and widths. Where the sibling program's own record layout gives a column's
// type or width (the address directory's record writer, the second banks' split of
// the 20 digits, the update table, the real-estate masks, the columns the journal
// upgrade adds), the column has it and the table's comment says so. Elsewhere a code,
// year, count, day count or address number the programs read as a whole number is I,
// an amount, share or percentage F (every amount is double precision), a date D, and
// a text the narrowest that the values and examples the programs read or write fit,
// said in the table's comment. Classes that recur:
//   flags            V1, the values "S"/"N" (or the one-letter codes named);
//   apli             V1, the application letter "C", "O" or "N";
//   regimen          V1, the payroll regime letter ("G" ...);
//   NIFs             V15, the address directory's NIF (its record keeps the first 15),
//                    which every NIF column of these tables holds;
//   address fields   the address directory's widths: names, street, town, province V50,
//                    street kind V2, number V4, stair, floor, door V3, post code V5;
//   accounts         V12, the journal's account (dia_cuent), which every account and
//                    account-mask column holds;
//   person codes     V7, the payroll's person code: the company's three digits and four more.
QList<Columna> columnas(const QString &texto)
{
    QList<Columna> out;
    const QStringList partes = texto.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &p : partes) {
        const QStringList nt = p.simplified().split(QLatin1Char(' '));
        if (nt.size() != 2)
            continue;
        const QString t = nt.at(1);
        QString tipo;
        if (t == QLatin1String("I")) tipo = QStringLiteral("INTEGER");
        else if (t == QLatin1String("F")) tipo = QStringLiteral("DOUBLE PRECISION");
        else if (t == QLatin1String("D")) tipo = QStringLiteral("DATE");
        else tipo = QStringLiteral("VARCHAR(%1)").arg(t.mid(1));
        out.append({nt.at(0).toLower(), tipo});
    }
    return out;
}

// The same column for every quarter: prefijo + "1t" ... prefijo + "4t".
QString trimestres(const QString &prefijo, const QString &tipo)
{
    QString s;
    for (int q = 1; q <= 4; ++q)
        s += QStringLiteral("%1%2t %3,").arg(prefijo).arg(q).arg(tipo);
    return s;
}

// prefijo + "1" ... prefijo + "n".
QString serie(const QString &prefijo, int n, const QString &tipo)
{
    QString s;
    for (int i = 1; i <= n; ++i)
        s += QStringLiteral("%1%2 %3,").arg(prefijo).arg(i).arg(tipo);
    return s;
}

// Módulos: "act_m1" + sufijo ... "act_mn" + sufijo, the columns of the module positions.
QString posicionesModulo(const QString &sufijo, int n, const QString &tipo)
{
    QString s;
    for (int i = 1; i <= n; ++i)
        s += QStringLiteral("act_m%1%2 %3,").arg(i).arg(sufijo, tipo);
    return s;
}

Tabla tabla(const QString &cat, const QString &nombre, const QString &dueno, const QString &cols,
            const QStringList &clave = {}, const QList<QStringList> &unicas = {})
{
    return Tabla{cat, nombre, dueno, columnas(cols), clave, unicas};
}

// Puente: columns the sibling-database bridge reads, added to a table defined above.
void anadeColumnas(QList<Tabla> &tablas, const QString &nombre, const QString &cols)
{
    for (Tabla &t : tablas)
        if (t.nombre == nombre)
            t.columnas << columnas(cols);
}

QList<Tabla> comunes()
{
    QList<Tabla> t;

    // Family catalog (launcher): companies each user may not use. emp V5: the company
    // code as text (payroll codes "001" ...; the update table's emp is 5 too); usu V10:
    // the user code (CodUsu) the launcher hands over, as in the mail settings' codusu.
    t << tabla(QStringLiteral("qvinto"), QStringLiteral("permisos"), QStringLiteral("lanzador de la familia"),
               QStringLiteral("emp V5, usu V10, apli V1, regimen V1, deneg I"));
    // Family catalog: postal codes, kept in step by the address directory: the
    // five-digit code and the town and province as the directory writes them (50).
    t << tabla(QStringLiteral("qvinto"), QStringLiteral("cpostal"), QStringLiteral("lanzador de la familia"),
               QStringLiteral("cp_cod V5, cp_mun V50, cp_pro V50"), {QStringLiteral("cp_cod")});
    // Family catalog: municipalities by province: the province code, the municipality
    // key (a number), the invoicing program's key (V5, as the directory's dir_cmun it
    // fills) and the name (50, as dir_mun).
    t << tabla(QStringLiteral("qvinto"), QStringLiteral("municipios"), QStringLiteral("lanzador de la familia"),
               QStringLiteral("mun_cod I, mun_clave I, mun_traf V5, mun_des V50"));

    // Mail settings of each user: the general row ("G") in the family catalog, the
    // accounting and Kex rows in the shared company catalog (read only here). apli V1
    // ("G", "C", "O"); codusu V10 (the user code); email V250 (the directory's dir_email);
    // server, user and password V100 (host names and logins as typed in the mail window);
    // port, TLS and the yes/no options as numbers (0/1).
    t << tabla(QStringLiteral("qvinto"), QStringLiteral("confmail"), QStringLiteral("programas de la familia"),
               QStringLiteral("apli V1, codusu V10, codemp I, email V250, smtp V100, puerto I, ssl I, usuario V100, password V100,"
                              "outlook I, vismsg I, portal I"));
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("confmail"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral("apli V1, codusu V10, codemp I, email V250, smtp V100, puerto I, ssl I, usuario V100, password V100,"
                              "outlook I, vismsg I, portal I"));

    // Shared address directory of every program of the family: every width is its
    // record writer's (the first n characters it keeps), but dir_pf and revision, which
    // it writes whole: dir_pf "S"/"N" (V1) and revision, only ever written empty (V1,
    // the narrowest a text column can be).
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("dircon"), QStringLiteral("programas de la familia"),
               QStringLiteral(
                   "dir_nif V15, dir_ndir I, dir_nie V1, dir_ape1 V50, dir_ape2 V50, dir_nom V50, dir_nabre V5,"
                   "dir_raz V50, dir_sig V2, dir_dom V50, dir_num V4, dir_pis V3, dir_pue V3, dir_esc V3,"
                   "dir_cpo V5, dir_cpro V2, dir_cmun V5, dir_pro V50, dir_mun V50, dir_pob V50, dir_pueblo V50,"
                   "dir_pais V3, dir_paisn V3, dir_nacion V3, dir_lnac V50, dir_web V50, dir_sexo V1, dir_fnac D,"
                   "dir_tel V9, dir_movil V30, dir_fax V9, dir_tipnif V1, dir_pair V2, dir_zip V10,"
                   "dir_nifrep V15, dir_ndirrep I, dir_nomrep V50, dir_email V250, dir_baja V1, dir_finrep D,"
                   "dir_sigla V5, dir_tiponum V5, dir_calnum V5, dir_blq V5, dir_portal V5, dir_datcomple V50,"
                   "dir_conrep V50, dir_docrep V50, dir_prin V1, dir_pf V1, dir_m347 V1, revision V1"),
               {QStringLiteral("dir_nif"), QStringLiteral("dir_ndir")});
    // Customers of the invoicing program: their code and the address numbers of their
    // shipping and representative's addresses (all numbers).
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("clientes"), QStringLiteral("facturación"),
               QStringLiteral("cli_cod I, cli_ndirenv I, cli_ndirrep I"), {QStringLiteral("cli_cod")});

    // Company file of the accounting program (apli C) and of Kex (apli O), with the
    // per-company model flags, activities, representative and powers of attorney.
    // Widths: emp_chc V10, the tax office code (five digits, "28600"; the programs test
    // only its first two); emp_cia V20, Kex's filing key, read as its first 13 and its
    // last 7 characters; emp_refcert V50, the journal upgrade's width; emp_niv_08 the
    // subaccount digits (I); emp_tip300 V1 ("T" quarterly, else monthly); the model
    // flags emp_m*, emp_ex390, emp_regpro, emp_sii, emp_cb, actactiv* and actprinc* V1
    // ("S"/"N"); emp_regime V2 (the VAT regime code, "1" ...); the activities as the
    // 303 and 390 activity lines take them: the name emp_act* V40, the key emp_cact* V1
    // ("1" to "4"), the IAE heading emp_iae* V6 (with its point, "861.2");
    // emp_cnae*_4 V4 (the four-digit CNAE); iban2 V34 (an IBAN's longest), bic2 V11 (a
    // BIC's); the contact, representative and powers' names and addresses at the
    // address directory's widths, their phones V15 (a phone with its prefix).
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("empconta"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral(
                   "emp_cod I, apli V1, emp_cif V15, ndir I, emp_chc V10, emp_cia V20, emp_alta D, emp_baja D,"
                   "emp_niv_08 I, emp_tip300 V1, emp_sii V1, emp_refcert V50,"
                   "emp_m110 V1, emp_m115 V1, emp_m123 V1, emp_m130 V1,")
                   + trimestres(QStringLiteral("emp_m130"), QStringLiteral("V1"))
                   + QStringLiteral(
                         "emp_m180 V1, emp_m184 V1, emp_m190 V1, emp_m193 V1, emp_m201 V1, emp_m202 V1,"
                         "emp_m300 V1, emp_m340 V1, emp_m347 V1, emp_m349 V1, emp_m390 V1, emp_ex390 V1,"
                         "emp_regime V2, emp_regpro V1,")
                   + QStringLiteral(
                         "emp_act1 V40, emp_iae1 V6, emp_act2 V40, emp_iae2 V6, emp_act3 V40, emp_iae3 V6,"
                         "emp_act4 V40, emp_iae4 V6, emp_act5 V40, emp_iae5 V6, emp_act6 V40, emp_iae6 V6,")
                   + serie(QStringLiteral("actactiv"), 6, QStringLiteral("V1"))
                   + serie(QStringLiteral("actprinc"), 6, QStringLiteral("V1"))
                   + serie(QStringLiteral("emp_cact"), 6, QStringLiteral("V1"))
                   + QStringLiteral("emp_cnae_4 V4, emp_cnae2_4 V4, emp_cnae3_4 V4, emp_cnae4_4 V4, emp_cnae5_4 V4,"
                                    "emp_cnae6_4 V4,")
                   // The second bank: bank and office (8), check digits and account (12).
                   + QStringLiteral(
                         "emp_ban2 V8, emp_cta2 V12, iban2 V34, bic2 V11,"
                         "emp_nomcon V50, emp_telcon V15, emp_pcon V50, emp_cargo V50,"
                         "emp_nifrep V15, ndirrep I, emp_nomrep V50, emp_telrep V15, emp_sigrep V2, emp_dirrep V50,"
                         "emp_numrep V4, emp_escrep V3, emp_pisrep V3, emp_puerrep V3, emp_cposrep V5,"
                         "emp_pobrep V50, emp_cb V1,"
                         "emp_nifpo1 V15, emp_fpode1 D, emp_nompo1 V50, emp_notar1 V50, emp_ndirpo1 I,"
                         "emp_nifpo2 V15, emp_fpode2 D, emp_nompo2 V50, emp_notar2 V50, emp_ndirpo2 I,"
                         "emp_nifpo3 V15, emp_fpode3 D, emp_nompo3 V50, emp_notar3 V50, emp_ndirpo3 I"),
               {QStringLiteral("emp_cod"), QStringLiteral("apli")});

    // Accounting program: the company's fiscal years (first and last day) and per-period
    // filing kinds. empsii, ejer_devmen V1 ("S"/"N"); per<model><q>t V1, the quarter's
    // period kind ("T" quarterly, "M" monthly, "N" none).
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"), QStringLiteral("contabilidad"),
               QStringLiteral("emp I, ejer I, feci D, fecf D, empsii V1, ejer_devmen V1,")
                   + trimestres(QStringLiteral("per111"), QStringLiteral("V1"))
                   + trimestres(QStringLiteral("per115"), QStringLiteral("V1"))
                   + trimestres(QStringLiteral("per123"), QStringLiteral("V1"))
                   + trimestres(QStringLiteral("per303"), QStringLiteral("V1"))
                   + trimestres(QStringLiteral("per349"), QStringLiteral("V1")),
               {QStringLiteral("emp"), QStringLiteral("ejer")});

    // Family members of a perceptor by NIF (the accounting and Kex programs): fam_par V1
    // (relationship "0" to "3", others an ascendant), fam_ent, fam_mov, fam_hip V1
    // ("S"/"N"); the pensions, degree and counts as numbers.
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("famili"), QStringLiteral("programas de la familia"),
               QStringLiteral("dni V15, fam_par V1, fam_pen F, fam_anu F, fam_nif V15, fam_ent V1, fam_min F, "
                              "fam_mov V1, fam_fecnac D, fam_conv I, fam_sitfam I, fam_contra I, fam_hip V1"));

    // Kex: branches of activity of each company and year, with their model flags
    // and the figures of the module regime. ram_nom V50 (its name; the activity lines
    // keep the first 40); ram_iae V6 (the IAE heading, as emp_iae*); ram_inspri V10 (the
    // farm's register entry, read and passed on whole); every ram_* text flag V1
    // ("S"/"N"; the per-quarter columns the period kind, as ejerconta's); regimes,
    // kinds, classes, module codes, municipality and days as numbers, the module
    // figures and percentages F.
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"), QStringLiteral("Kex"),
               QStringLiteral(
                   "ram_emp I, ejer I, ram_cod I, ram_nom V50, ram_ini D, ram_baj D, ram_prin V1,"
                   "ram_rgd I, ram_tip I, ram_rgi I, ram_cla I, ram_iae V6, ram_eact I, ram_inspri V10,"
                   "ram_110 V1, ram_115 V1, ram_123 V1, ram_130 V1, ram_131 V1, ram_180 V1, ram_184 V1,"
                   "ram_190 V1, ram_193 V1, ram_303 V1, ram_340 V1, ram_347 V1, ram_349 V1, ram_390 V1,")
                   + trimestres(QStringLiteral("ram_per111"), QStringLiteral("V1"))
                   + trimestres(QStringLiteral("ram_per115"), QStringLiteral("V1"))
                   + trimestres(QStringLiteral("ram_per123"), QStringLiteral("V1"))
                   + trimestres(QStringLiteral("ram_per303"), QStringLiteral("V1"))
                   + trimestres(QStringLiteral("ram_per349"), QStringLiteral("V1"))
                   + QStringLiteral(
                         "ram_devmen V1, ram_ex390 V1, ram_renuncia V1, ram_bong V1, ram_boni V1, ram_mun I,"
                         "ram_temp V1, ram_dant I, ram_d1t I, ram_d2t I, ram_d3t I, ram_d4t I,"
                         "ram_d1tactual I, ram_d2tactual I, ram_d3tactual I, ram_d4tactual I,"
                         "ram_iasa V1, ram_prasal F, ram_prfasal F, ram_iim F, ram_iimf F, ram_amor1 V1,"
                         "ram_lorca11 V1, ram_lorca12 V1, ram_disiva V1, ram_mprodaj V1, ram_piensos F,"
                         "ram_agreco V1, ram_actreg V1, ram_porreg F, ram_actfor V1, ram_joagr V1, ram_pasa F,"
                         // Módulos: earthquake-area reductions given per activity (VAT and income tax).
                         "lor11ivai F, lor11ivaf F, lor12ivai F, lor12ivaf F, lor12ivai2 F,"
                         "lorreni F, lorrenf F, lorreni2 F,"
                         "ram_pac V1"),
               {QStringLiteral("ram_emp"), QStringLiteral("ejer"), QStringLiteral("ram_cod")});

    // Co-owners of the businesses under income attribution (accounting and Kex); their
    // bank as the company's: bank and office (8), check digits and account (12). com_chc
    // as emp_chc; com_iban V34; contact and address at the directory's widths, the
    // phone V15 as the company's; com_m130*, com_130, com_131 V1 ("S"/"N"); com_clpar
    // V1 (the 184's participant type, one digit).
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("comuneros"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral(
                   "apli V1, com_emp I, com_cod I, com_nif V15, com_ndir I, com_chc V10,"
                   "com_ban V8, com_cta V12, com_iban V34, com_nomcon V50, com_telcon V15, com_pcon V50,"
                   "com_sig V2, com_dir V50, com_num V4, com_esc V3, com_pis V3, com_pue V3, com_cpo V5,"
                   "com_pob V50,")
                   + trimestres(QStringLiteral("com_m130"), QStringLiteral("V1"))
                   + QStringLiteral("com_130 V1, com_131 V1, com_clpar V1"));

    // Yearly shares of each co-owner (of each quarter and, p184, of the year's income
    // attributed in the 184), whether the co-owner is active that year ("S"/"N") and the
    // days of the year it was a member (the column's own name, with its eñe); hip V1,
    // the housing-investment option's one-letter code.
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("partcomu"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral("apli V1, emp I, cod I, ejer I, p1t F, p2t F, p3t F, p4t F, p184 F, activo V1, diasaño I,")
                   // Instalments: the share's housing-investment option and its minoration of each quarter.
                   + QStringLiteral("hip V1,") + trimestres(QStringLiteral("c400"), QStringLiteral("F")).chopped(1));
    // Instalments: per company and year, the owner's housing-investment option and
    // the minoration of each quarter (columns e4001t ... e4004t). hip V1 (the option's
    // one-letter code, as partcomu's).
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("empart80"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral("apli V1, cod I, ejer I, hip V1,") + trimestres(QStringLiteral("e400"), QStringLiteral("F")).chopped(1));
    // Settings of the model forms per form type (tip), company (0 the default) and year:
    // type 1 the instalments' masks of the journal summaries (income, expenses,
    // withholdings and their agricultural pair); type 2 the 202's account masks,
    // percentages, options and rate code. The masks V250 (comma-separated account
    // lists, as the real-estate masks' lists but of one summary line); cope, tipent,
    // porminfrag202_2, entred, volope, volsup, ley49 V1 (the editor's marks);
    // gravamen V1 (the 202's one-character rate code).
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("mascarasimpresos15"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral("tip I, emp_cod I, ejer I, ing V250, gas V250, ret V250, inga V250, reta V250,"
                              "por F, cope V1, por1 F, por2 F, porminfrag F, tipent V1, porminfrag202_1 F, porminfrag202_2 V1,"
                              "entred V1, volope V1, volsup V1, ley49 V1, gravamen V1, por1_1 F"));
    // Instalments: the account masks of the accounting program (per company, 0 the
    // default) and of Kex, with their titles and order numbers. tit V100 (a title);
    // ctas V500 (a comma-separated account list); tipmas V1 ("R"), grup1 V1 ("I"
    // income, "G" expenses), a_p V1.
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("mascarasconta2019"), QStringLiteral("contabilidad"),
               QStringLiteral("tit V100, ctas V500, orden I, tipmas V1, grup1 V1, emp I, a_p V1"));
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("mascaraskex2019"), QStringLiteral("Kex"),
               QStringLiteral("tit V100, ctas V500, orden I, tipmas V1, grup1 V1"));

    // Prorrata lines of a company's year: general ("G") or special ("E", so tipo V1);
    // in Kex per activity (act 0 is not an activity).
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("prorrata"), QStringLiteral("contabilidad"),
               QStringLiteral("emp I, ejer I, tipo V1, porcen F"));
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("prorratakex"), QStringLiteral("Kex"),
               QStringLiteral("emp I, ejer I, act I, tipo V1, porcen F"));
    // Version of the database updates applied, per application and company or year:
    // the widths of the update class's own table.
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("actualiza"), QStringLiteral("programas de la familia"),
               QStringLiteral("version V10, apli V1, emp V5"));

    // Reference catalogs: provinces (code, name as the directory's dir_pro); countries
    // (the three-character code of dir_pais and the AEAT's two-letter key); the CNAE
    // activity codes (up to "0111.1"-like codes, V10) with their titles (V250).
    t << tabla(QStringLiteral("comun"), QStringLiteral("provincias"), QStringLiteral("programas de la familia"),
               QStringLiteral("cod I, des V50"), {QStringLiteral("cod")});
    t << tabla(QStringLiteral("comun"), QStringLiteral("pais"), QStringLiteral("programas de la familia"),
               QStringLiteral("codigo V3, clave V2"), {QStringLiteral("codigo")});
    // Activity codes of the CNAE 2009 (the codes of three characters are offered).
    t << tabla(QStringLiteral("comun"), QStringLiteral("cnae2009"), QStringLiteral("programas de la familia"),
               QStringLiteral("codigo V10, titulo V250"), {QStringLiteral("codigo")});
    // Invoicing program: municipalities, the province code, the two three-character keys
    // the address directory reads and the name (as dir_mun).
    t << tabla(QStringLiteral("empresas"), QStringLiteral("municipios"), QStringLiteral("facturación"),
               QStringLiteral("mun_cod I, mun_clave V3, mun_clave2 V3, mun_des V50"));


    // Puente: tables the sibling-database bridge reads and writes.
    // Real-estate account masks: per application, company, year and cadastral
    // reference, the accounts of each expense line; company 0 is the default mask.
    // The widths of the mask table as the bridge creates it (the same for the amounts
    // table below, whose usu is the computer's work-table suffix, 25).
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("mascarasinmobiliario"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral("emp I, apli V1, ejer I, linea I, referencia V25, titulo V150, cuentas V1500,"
                              "grupo I, subgrupo I, grupo1 I, tipo V1, editable V1"));
    // Expense amounts of a property per mask line, one set of rows per computer (usu).
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("beneficiosinmo"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral("importe F, emp I, apli V1, ejer I, linea I, referencia V25, titulo V150,"
                              "grupo I, subgrupo I, grupo1 I, tipo V1, usu V25, alta_ant V1"));
    // Register of the properties by cadastral reference (one row per reference):
    // situation ("1" to "5", "5" abroad), nature (1 urban, 2 rustic) and address, at
    // the widths of the property register's record (the AEAT's street kind 5,
    // complement 40, town and municipality 30 ...).
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("refcat"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral("ref V25, situ V1, sig V5, dom V50, tiponum V3, num V5, calific V3, bloque V3, portal V3, esc V3,"
                              "pis V3, pue V3, comple V40, pob V30, mun V30, codmun V5, cpro V2, cpos V5, naturaleza V1"),
               {QStringLiteral("ref")});
    // Yearly data of a property per owner (ejer null or 0: every year): shares and
    // transfer, values, use, days of each use, tenants, pending interest and repairs,
    // improvements of the year. Widths of the property register's record (the property
    // and improvement accounts 11, epigraph 5, revision year 4, the one-digit codes of
    // use, ownership and value used 1); the NIFs of owner, former spouse, taxpayer,
    // tenants and suppliers V15; the improvements' descriptions V100, as their window
    // takes them.
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("refcatdateco"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral("ejer I, ref V25, nif V15, ctarefprin V11, dias5 I, criterioamortizacion I, porcenamor F,"
                              "intereses1 F, intereses2 F, intereses3 F, intereses4 F, gastos1 F, gastos2 F, gastos3 F, gastos4 F,"
                              "pendinter2 F, pendinter3 F, pendinter4 F, pendinter5 F,"
                              "pendgtosrep2 F, pendgtosrep3 F, pendgtosrep4 F, pendgtosrep5 F,"
                              "portitularidad F, porusufructo F, fechatransmision D, portransmision F, portransusuf F,"
                              "fechaadquisicion D, oneroso I, lucrativa I, titularidad V1,"
                              "vcatastral F, vcatastralsuelo F, vcatastralconst F, porvcatastralconst F, revisado I,"
                              "anorevision V4, valorutilizado V1, vadqtotal F, vadqsuelo F, gtosadq F, mejorasant F,"
                              "mejorasact F, vpatrimonio F, vusufructo F, rentaimputada F, uso V1, epigrafe V5, refprin V25,"
                              "ndias10 I, ndias11 I, ndias12 I, ndias13 I, ndias14 I, ndias15 I, ndias17 I, porotrouso F,"
                              "dias1 I, dias2 I, dias3 I, dias4 I, nifex V15, nifexotro I, nifcontribuyente V15,"
                              "nifarr1 V15, nifarr2 V15, nifarr3 V15, nifarrotro1 I, nifarrotro2 I, nifarrotro3 I,"
                              "feccon1 D, feccon2 D, feccon3 D, derechoreduc I, arrendfamili I, intereses5 F, gastos5 F,"
                              "ctarefmejora1 V11, ctarefmejora2 V11, ctarefmejora3 V11, nifrefmejora1 V15, nifrefmejora2 V15,"
                              "nifrefmejora3 V15, fecrefmejora1 D, fecrefmejora2 D, fecrefmejora3 D, imprefmejora1 F,"
                              "imprefmejora2 F, imprefmejora3 F, diasrefmejora1 I, diasrefmejora2 I, diasrefmejora3 I,"
                              "descrefmejora1 V100, descrefmejora2 V100, descrefmejora3 V100, imprefmejorar F, diasrefmejorar I"),
               {}, {{QStringLiteral("ejer"), QStringLiteral("ref"), QStringLiteral("nif")}});
    // The shares of the members of an owner in attribution of income in one of its
    // properties and year, one row per member and declared key: the reference 25 and
    // the key 1 as the members' window keeps them, the entity's and member's NIFs V15.
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("nifrefcatcomueje"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral("ejer I, refcomu V25, nifcomuni V15, nifcomunero V15, clavedec V1, porcentitu F"));
    // Posting configuration per application, kind ("G" general, "I") and company: the
    // options V1 ("S"/"N", "N" when empty), the expense and supplier accounts V12.
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("configuracion"), QStringLiteral("contabilidad y Kex"),
               QStringLiteral("apli V1, tipo V1, emp I, operacion V1, ctagto V12, ctasup V12, ifaccuo V1, pdes V1,"
                              "pedtipofac V1, pedclregesp V1, codincr V1, pedcod V1"));
    // Kex: the fiscal years of each company.
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("ejerkex"), QStringLiteral("Kex"),
               QStringLiteral("emp I, ejer I"), {QStringLiteral("emp"), QStringLiteral("ejer")});
    // Módulos: the year's module tables of objective estimation (income-tax and VAT
    // modules of each module activity, with its thresholds and percentages).
    t << tabla(QStringLiteral("comun"), QStringLiteral("datmod"), QStringLiteral("programas de la familia"),
               QStringLiteral("ejer I, act_cod I,")
                   + posicionesModulo(QStringLiteral("ren"), 7, QStringLiteral("I"))
                   + posicionesModulo(QStringLiteral("renini"), 7, QStringLiteral("F"))
                   + posicionesModulo(QStringLiteral("renfin"), 7, QStringLiteral("F"))
                   // The module's description, as a concept's.
                   + posicionesModulo(QStringLiteral("des"), 7, QStringLiteral("V50"))
                   + posicionesModulo(QStringLiteral("coriva"), 7, QStringLiteral("I"))
                   + posicionesModulo(QStringLiteral("iva"), 7, QStringLiteral("I"))
                   + posicionesModulo(QStringLiteral("ivaini"), 6, QStringLiteral("F"))
                   + posicionesModulo(QStringLiteral("ivafin"), 6, QStringLiteral("F"))
                   // act_exento "S" when the activity is exempt from VAT.
                   + QStringLiteral("act_topesr F, act_topas I, act_ivaminini F, act_ivaminfin F, act_ivacuoini F,"
                                    "act_ivacuofin F, act_exento V1"),
               {QStringLiteral("ejer"), QStringLiteral("act_cod")});
    // Módulos: the IAE headings of each module activity of the year (heading without
    // its point, "6919"; V10 as the module tables' other codes, the headings are
    // compared whole with ram_iae).
    t << tabla(QStringLiteral("comun"), QStringLiteral("epimod"), QStringLiteral("programas de la familia"),
               QStringLiteral("ejer I, cod_act I, epi_epi V10"));
    // Módulos: concepts of the modules (staff, floor area, power, vehicles ...): the
    // description 50 as the module positions' des, the unit of measure 30.
    t << tabla(QStringLiteral("comun"), QStringLiteral("conceptos"), QStringLiteral("programas de la familia"),
               QStringLiteral("con_cod I, con_des V50, con_uni V30"), {QStringLiteral("con_cod")});
    // Módulos: product classes of the agricultural simplified VAT per year (quota index,
    // payment percentage; the name 50, of which the work table keeps the first 50).
    t << tabla(QStringLiteral("comun"), QStringLiteral("agriva"), QStringLiteral("programas de la familia"),
               QStringLiteral("ejer I, cod I, iva F, trimestre F, nom V50"), {QStringLiteral("ejer"), QStringLiteral("cod")});
    // Módulos: Kex units of each module of an activity (renta 1 income tax, 0 VAT), the year as text.
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("indice"), QStringLiteral("Kex"),
               QStringLiteral("emp I, ejer V4, ramcod I, rameact I, codcon I, renta I,"
                              "inicial F, final F, trasp F, vmax F, valini F, valfin F"));
    // Módulos: Kex changes of the holder of an activity (disability mark "X",
    // start-of-year "S"): both V1.
    t << tabla(QStringLiteral("zavoruzadi"), QStringLiteral("variaciones"), QStringLiteral("Kex"),
               QStringLiteral("emp I, ramcod I, rameact I, ejer I, tdtitu V1, iniciales V1, fechaini D"));
    return t;
}

QList<Tabla> nomina()
{
    QList<Tabla> t;
    // Payroll program: the mail settings of each user, the general row included (as
    // the family catalog's).
    t << tabla(QString(), QStringLiteral("confmail"), QStringLiteral("nómina"),
               QStringLiteral("apli V1, codusu V10, codemp I, email V250, smtp V100, puerto I, ssl I, usuario V100, password V100,"
                              "outlook I, vismsg I, portal I"));
    // Payroll program: companies of the year, per regime, with their filing flags and
    // second bank (bank and office 8, check digits and account 12). empcod V5 (the
    // company code, three digits, as text); emph_c V10 as emp_chc; emplet V2 (the
    // company letter); empreg V4 (the Social Security regime, "0138"); the filing
    // flags emp111*, emp190, empmat110 V1; empc01 V1 (the allowance option "S", "T" or
    // "N") and empnegocio V1 ("S" a business, which picks the 190's key E subkeys); the
    // signer and position V50; iban2 V34.
    t << tabla(QString(), QStringLiteral("empresas"), QStringLiteral("nómina"),
               QStringLiteral(
                   "empcod V5, regimen V1, empcif V15, ndir I, emph_c V10, emplet V2, empfeca D, empfecb D,"
                   "empreg V4, emp111 V1,")
                   + trimestres(QStringLiteral("emp111"), QStringLiteral("V1"))
                   + QStringLiteral(
                         "emp190 V1, empmat110 V1, empc01 V1, empnegocio V1, emppcon V50, empc_r V50,"
                         "iban2 V34, empban2 V8, empcta2 V12"),
               {QStringLiteral("empcod"), QStringLiteral("regimen")});
    // Payroll program: monthly accumulations of each employee (person code: the
    // company's three digits and four more), the staff records with the perception
    // key of the withholding summary, and the arrears with the period they were declared in (its number
    // alone: the payroll program keeps no period kind). The registration number V10
    // (apematri, opemat, abs_mat); subcla V2 (the 190 subkey, "01"); apegrupo V5 (the
    // contribution group, "99"); apetipo, ope190, atr_cla V1 (one-letter keys);
    // opeconinfano V2 (the contract code the 190 reads as a number); ope_tp, opeayu,
    // opecno, opehip V1 ("S"/"N"); the months, exercises, periods and codes as numbers.
    t << tabla(QString(), QStringLiteral("acumulado"), QStringLiteral("nómina"),
               QStringLiteral("apecod V7, apematri V10, regimen V1, apemes I, apebirpf F, apebirpffin F,"
                              "apecirpf F, apecirpffin F, apebirpfe F, apecirpfe F, apedieta F, apeexenta1 F,"
                              "apedevext F, apeirpfeex190 F, apeirpfeex F, apeexenta F, subcla V2, apegrupo V5,"
                              "apepirpf F, apetipo V1, apereperc F, apeccg F, apeccvac F, apecac F, apecavac F, apecfp F,"
                              "apecfvac F, apech1 F, apesegauto F, apech2 F, apecuosol F, apedefem F, apedef3 F,"
                              "apedteoe15 F, apeppensio F, apeirregu F, apeefm F, apea_e F, apeefm60 F"));
    t << tabla(QString(), QStringLiteral("personal"), QStringLiteral("nómina"),
               QStringLiteral("opecod V7, opemat V10, regimen V1, ope190 V1, opeconinfano V2, ope_tp V1, opeirp F,"
                              "opepdi F, opeayu V1, opeec I, opecno V1, opehip V1"));
    // Payroll program: the employee's NIF (V15) and address-book entry; absences with
    // their daily bases (abs_tip "E" ..., abs_tpda and abs_enfsp V1); family members
    // (as the shared family table's).
    t << tabla(QString(), QStringLiteral("datos"), QStringLiteral("nómina"),
               QStringLiteral("opecod V7, regimen V1, opedni V15, ndir I"));
    t << tabla(QString(), QStringLiteral("absentis"), QStringLiteral("nómina"),
               QStringLiteral("abs_cod V7, abs_mat V10, regimen V1, abs_baj D, abs_alt D, abs_tip V1, abs_tpda V1,"
                              "abs_enfsp V1, base98 F, medirre F, base98a1 F, medirrea1 F, base98a2 F, medirrea2 F"));
    t << tabla(QString(), QStringLiteral("famili"), QStringLiteral("nómina"),
               QStringLiteral("fam_ope V7, regimen V1, fam_par V1, fam_pen F, fam_anu F, fam_nif V15, fam_ent V1,"
                              "fam_min F, fam_mov V1, fam_fnac D, fam_conv I"));
    t << tabla(QString(), QStringLiteral("atrant"), QStringLiteral("nómina"),
               QStringLiteral("atr_cod V7, atr_cla V1, regimen V1, atr_per I, atr_birpf F, atr_prestemp F,"
                              "atr_cirpf F, atr_bespe F, atr_cespe F, atr_diet F, atr_indem F, atr_imputa I,"
                              "atr_ssocia F, atr_exe190 F"));
    return t;
}

QList<Tabla> diario()
{
    QList<Tabla> t;
    // Journal of the company as the accounting and Kex programs create it. The SII
    // columns of the journal, the ledger and the maturities are added by the journal
    // upgrade (ModComCOFI::ActualizaBDContabilidad), the 347's cash year and lease
    // mark by its own (Gen347::AmpliaTablaDiario); the invoice number has the width
    // the journal upgrade gives it (no narrower one is known). Accounts V12; the party's
    // NIF V15 and country V3 (as the directory's dir_pais); dia_refcat V20 (a cadastral
    // reference's 20 characters); dia_t_dia V2 (the entry type, "A" opening, "C"
    // closing, and its second letter); dia_cl190 and dia_subcla V2 (the 190 key and
    // two-digit subkey), dia_cl193 V1; dia_cod_amor V10 (the fixed asset's account,
    // amo_cta); every mark (dia_lg, dia_intra, dia_clop, dia_binver, dia_cricp,
    // dia_concacre, dia_renta ...) V1.
    t << tabla(QString(), QStringLiteral("diario"), QStringLiteral("contabilidad o Kex"),
               QStringLiteral(
                   "ejer I, dia_asien I, dia_lin I, dia_fecha D, dia_cuent V12, dia_contra V12, dia_ctacv V12,"
                   "dia_ctar V12, dia_fact V60, dia_nif V15, dia_pais V3, dia_cen I, dia_lg V1,"
                   "dia_debe F, dia_haber F, dia_basei F, dia_iva F, dia_imprec F, dia_impret F,"
                   "dia_basef F, dia_cuotaf F, dia_intra V1, dia_clop V1, dia_tiva I, dia_tipo0 I,"
                   "dia_binver V1, dia_cricp V1, dia_concacre V1, dia_tip I, dia_cl190 V2, dia_cl193 V1, dia_subcla V2, dia_gss F,"
                   "dia_renta V1, dia_refcat V20, dia_t_dia V2, dia_cod_amor V10,"
                   "dia_ven I, dia_numven I, dia_plazoven I, dia_tipoven V1, dia_ejerven I, cierrei D"));
    // Ledger accounts: the account 12 and title 50; the party's NIF and country as the
    // journal's; the VAT classes V2 ("01" ...); the flags V1.
    t << tabla(QString(), QStringLiteral("mayor"), QStringLiteral("contabilidad o Kex"),
               QStringLiteral(
                   "may_cuenta V12, may_titulo V50, may_nif V15, may_pais V3, may_clop V1, may_cricp V1,"
                   "may_claiva V2, may_claivasop V2, may_claagr V2, may_ecologica V1, may_regadio V1"),
               {QStringLiteral("may_cuenta")});
    // Maturities of the invoices (cash criterion): the portfolio ("C"/"P"), the cash
    // criterion mark and the collection kind V1.
    t << tabla(QString(), QStringLiteral("vencim"), QStringLiteral("contabilidad o Kex"),
               QStringLiteral(
                   "ven_num I, ven_plazo I, ven_carte V1, ven_eje I, ven_cricp V1, ven_feccontrol D,"
                   "ven_fecliq D, ven_fecmax D, ven_feccobro D, ven_tipocobro V1"));
    // Subsidies book: the year as text (4), the subsidy type "R" received or "C"
    // granted (1, the widest of those values; no width is given).
    t << tabla(QString(), QStringLiteral("libsub"), QStringLiteral("contabilidad o Kex"),
               QStringLiteral("ejer V4, nif V15, tipo V1, fecha D, importe F, ram_cod I, feccie D, dia_asien I"));

    // Puente: the party's address number of a journal line and of an account.
    anadeColumnas(t, QStringLiteral("diario"), QStringLiteral("ndir I"));
    anadeColumnas(t, QStringLiteral("mayor"), QStringLiteral("ndir I"));
    // Libros 340: what the VAT register books read of a journal line (description,
    // surcharge rate, issue and operation dates, summary range, rectified invoice,
    // cost base, intra-community operation, cash collection and its year), of a
    // maturity (due date, amount, means), of its breakdown (surcharge) and of a
    // subsidy (document, address number, row number, journal line). The texts at the
    // widths of the books' records they fill: invoices 40, the goods' description 35,
    // other documentation 135, member state 2, operation and class 1, the means of
    // payment 34; the description 50 as the ledger's title.
    anadeColumnas(t, QStringLiteral("diario"),
                  QStringLiteral("dia_descr V50, dia_rec F, dia_fece D, dia_feco D, dia_numf I, dia_prif V40,"
                                 "dia_ultf V40, dia_frect V40, dia_basec F, dia_intraope V1, dia_intracla V1,"
                                 "dia_intrapai V2, dia_intrapla I, dia_intrades V35, dia_intradoc V135,"
                                 "dia_efect V1"));
    anadeColumnas(t, QStringLiteral("vencim"), QStringLiteral("ven_ven D, ven_impore F, ven_mediocobro V34"));
    anadeColumnas(t, QStringLiteral("libsub"), QStringLiteral("nfac V40, ndir I, apte I, dia_lin I"));
    // Instalments: the VAT-book number of a line and its pro-rata mark.
    anadeColumnas(t, QStringLiteral("diario"), QStringLiteral("dia_numiva I, dia_prorra V1"));
    // The 347: the line takes part in it and the entry a line refers to (cash lines: dia_efect above;
    // their year, dia_ejerefect, is the 347 upgrade's).
    anadeColumnas(t, QStringLiteral("diario"), QStringLiteral("dia_m347 V1, dia_numasto I, dia_ejerasto I"));
    anadeColumnas(t, QStringLiteral("mayor"), QStringLiteral("may_347 V1"));
    anadeColumnas(t, QStringLiteral("vencim"), QStringLiteral("ven_ultimo V1, ven_cen I, ven_cta_08 V12"));
    // Puente: book of call-off-stock operations (349 keys "C", "D", "R", so V1), with
    // the substitute; the countries are the 349's two-letter codes.
    t << tabla(QString(), QStringLiteral("libopintra"), QStringLiteral("contabilidad o Kex"),
               QStringLiteral("fecha D, nif V15, ndir I, asto I, pais V2, baseimp F, tipoope V1,"
                              "paisdepsus V2, nifdepsus V15, ndirdepsus I"));
    // Módulos: VAT breakdown of each maturity (cash criterion; the portfolio as the
    // maturity's).
    t << tabla(QString(), QStringLiteral("vencimdes"), QStringLiteral("Kex"),
               QStringLiteral("des_num I, des_plazo I, des_carte V1, des_basei F, des_cuotai F"));
    // Libros 340 and the 347: the exercise, VAT rate and surcharge of each detail.
    anadeColumnas(t, QStringLiteral("vencimdes"), QStringLiteral("des_eje I, des_pori F, des_recari F"));
    // Módulos: the chart of accounts (the account 12, as the journal's).
    t << tabla(QString(), QStringLiteral("plan"), QStringLiteral("contabilidad o Kex"),
               QStringLiteral("plan_cta V12"), {QStringLiteral("plan_cta")});
    // Fixed assets: account, class (2 real estate), date, centre, yield key, ecological
    // mark, investment or subsidy (bridge and objective estimation). amo_cta V10 (the
    // asset's account, which the property windows copy into their 11-character
    // accounts); amo_eco, amo_invsub ("I" investment, "S" subsidy) V1.
    t << tabla(QString(), QStringLiteral("amortiza"), QStringLiteral("contabilidad o Kex"),
               QStringLiteral("amo_cta V10, amo_cen I, amo_fec D, amo_ctable F, amo_renta I, amo_eco V1, amo_cla I, amo_invsub V1"));
    // Real estate: the asset's description and derecognition date, its type ("12" linked
    // to a property), special character ("01" acquisition expenses, "02", "03"
    // improvements) and the property's account it relates to (an account, 12).
    anadeColumnas(t, QStringLiteral("amortiza"),
                  QStringLiteral("amo_des V50, amo_baja D, amo_tipobien V2, amo_caresp V2, amo_invrel V12"));
    // The supplier's NIF of the asset (improvements of a property).
    anadeColumnas(t, QStringLiteral("amortiza"), QStringLiteral("amo_nifexp V15"));
    // Módulos: yield index of each agrarian income account per year (the account 12).
    t << tabla(QString(), QStringLiteral("coerenta"), QStringLiteral("Kex"),
               QStringLiteral("ejer I, coe_cuenta V12, coe_pivaren F"), {QStringLiteral("ejer"), QStringLiteral("coe_cuenta")});
    return t;
}

QString textoCrea(const Tabla &t)
{
    QStringList defs;
    for (const Columna &c : t.columnas)
        defs << c.nombre + QLatin1Char(' ') + c.tipo;
    if (!t.clave.isEmpty())
        defs << QStringLiteral("PRIMARY KEY (%1)").arg(t.clave.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(t.nombre, defs.join(QStringLiteral(", ")));
}

// The table's unique keys. An older table whose rows already break one keeps
// its rows and goes without that index.
void creaUnicas(const QString &conn, const Tabla &t)
{
    for (int i = 0; i < t.unicas.size(); ++i) {
        try {
            ModSQL::EjecutaSql(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1_u%2 ON %1 (%3)")
                                   .arg(t.nombre)
                                   .arg(i + 1)
                                   .arg(t.unicas.at(i).join(QStringLiteral(", "))),
                               conn, false);
        } catch (const ErrorSql &) {
        }
    }
}

void creaCatalogo(const QString &connServidor, const QString &catalogo, const QList<Tabla> &tablas)
{
    // A new catalog needs no look at the columns of its tables.
    const bool nuevo = !ModSQL::ExisteBaseDatos(catalogo, connServidor);
    Conexiones::creaCatalogo(connServidor, catalogo);
    const QString conn = ConCatalogo(connServidor, catalogo);
    for (const Tabla &t : tablas) {
        if (nuevo) {
            ModSQL::EjecutaSql(textoCrea(t), conn);
            creaUnicas(conn, t);
        } else {
            CreaTabla(conn, t);
        }
    }
}

} // namespace

const QList<Tabla> &TablasComunes()
{
    static const QList<Tabla> t = comunes();
    return t;
}

const QList<Tabla> &TablasNomina()
{
    static const QList<Tabla> t = nomina();
    return t;
}

const QList<Tabla> &TablasDiario()
{
    static const QList<Tabla> t = diario();
    return t;
}

QString CatalogoNomina(int anyo)
{
    return QStringLiteral("nomina%1").arg(anyo % 100, 2, 10, QLatin1Char('0'));
}

QString CatalogoDiario(QChar apli, int empresa)
{
    return (apli == QLatin1Char('O') ? QStringLiteral("qvkex") : QStringLiteral("qvcon")) + QString::number(empresa);
}

// Módulos: the per-computer work table of an agrarian activity's income per account.
Tabla TablaBeneImp(const QString &nombre)
{
    return tabla(QString(), nombre.toLower(), QStringLiteral("Kardo (trabajo del 184)"),
                 QStringLiteral("titulo V50, imp F, porcen F, cuota F, cta V12, claagr V2, regadio V1, ret F, ecologica V1"));
}

QStringList CreaTabla(const QString &connCatalogo, const Tabla &t)
{
    ModSQL::EjecutaSql(textoCrea(t), connCatalogo);

    // An older shape gets the columns it lacks.
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t.nombre), ModSQL::adOpenForwardOnly,
                   connCatalogo);
    QSet<QString> hay;
    for (const QString &n : rs.nombresCampos())
        hay.insert(n.toLower());
    ModSQL::CierraRs(rs);

    QStringList anadidas;
    for (const Columna &c : t.columnas) {
        if (hay.contains(c.nombre))
            continue;
        ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(t.nombre, c.nombre, c.tipo),
                           connCatalogo);
        anadidas << c.nombre;
    }
    creaUnicas(connCatalogo, t);
    return anadidas;
}

void CreaModelo200(const QString &connModelos)
{
    // The corporate-tax return's tables, in this program's catalog, written by the
    // corporate-tax program: the tax period and the base of the instalments (the year
    // as text, 4, and the state letter, 1, as every return table's).
    ModSQL::EjecutaSql(textoCrea(tabla(QString(), QStringLiteral("mod200p01"), QStringLiteral("modelo 200"),
                                       QStringLiteral("emp I, ano V4, iniper D, finper D, list V1"))),
                       connModelos);
    ModSQL::EjecutaSql(textoCrea(tabla(QString(), QStringLiteral("mod200p11"), QStringLiteral("modelo 200"),
                                       QStringLiteral("emp I, ano V4, c647 F"))),
                       connModelos);
}

void CreaNomina(const QString &connServidor, int anyo)
{
    creaCatalogo(connServidor, CatalogoNomina(anyo), TablasNomina());
}

void CreaDiario(const QString &connServidor, QChar apli, int empresa)
{
    creaCatalogo(connServidor, CatalogoDiario(apli, empresa), TablasDiario());
}

void Crea(const QString &connServidor, int anyoNomina)
{
    QStringList catalogos;
    for (const Tabla &t : TablasComunes())
        if (!catalogos.contains(t.catalogo))
            catalogos << t.catalogo;
    for (const QString &cat : catalogos) {
        QList<Tabla> deCat;
        for (const Tabla &t : TablasComunes())
            if (t.catalogo == cat)
                deCat << t;
        creaCatalogo(connServidor, cat, deCat);
    }
    CreaNomina(connServidor, anyoNomina);
}

void Crea(const QString &connServidor)
{
    Crea(connServidor, Edition::actual().ano());
}

}
