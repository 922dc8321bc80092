#pragma once
// The AEAT-file run of a model, once for every model whose run goes the same way:
// the filing folder first, the companies of the request (a range, or those marked
// on this computer), the files of the run (a company's return, or the returns of
// one declarant NIF), each named, composed and written by the model's step and
// then marked as the model marks a written return, the result list started before
// the first file and shown after the last.
//
// A unit U is one file of the run: whatever the model's steps need of it, with the
// company the marked companies are checked against (empresaDe).

#include "data/errores_bd.h"
#include "data/errorsql.h"

#include <QList>
#include <QString>
#include <functional>
#include <type_traits>

class Recordset;

namespace ComunMod {

// The declarant row of a company filing its own return, opened on ConnOrigen;
// false when there is none.
bool AbreDeclaranteEmpresa(long empresa, Recordset &declarante);

// What the model's step made of one file.
enum class Escritura {
    Escrito,    // written; its path in ruta
    Omitido,    // not written (the step said why); the run goes on
    Detiene,    // the run stops here; the files written stay, the result list is shown
    Cancela,    // the run stops here, the result list is not shown
    Contado,    // done without a file (a draft kept in its table): counted, neither listed nor marked
};

struct Salida {
    Escritura escritura = Escritura::Omitido;
    QString ruta;
    bool anotado = false;   // Omitido: the step wrote why in the result list

    static Salida Escrito(const QString &ruta) { return {Escritura::Escrito, ruta, false}; }
    static Salida Omitido(bool anotado = false) { return {Escritura::Omitido, QString(), anotado}; }
    static Salida Detiene() { return {Escritura::Detiene, QString(), false}; }
    static Salida Cancela() { return {Escritura::Cancela, QString(), false}; }
    static Salida Contado() { return {Escritura::Contado, QString(), false}; }
};

// When the result list is shown at the end of a run that keeps one (Nunca: kept, not shown).
enum class Muestra { Siempre, ConEscritos, ConEscritosOAnotados, Nunca };

// The one-company filing the result window offers (ComunI::MuestraRelacion).
struct EnvioDirecto {
    bool directo = false;
    long empresa = 0;
    QString nif;
    int periodo = 0;

    static EnvioDirecto De(bool directo, long empresa = 0, const QString &nif = QString(), int periodo = 0)
    {
        EnvioDirecto e;
        e.directo = directo;
        e.empresa = empresa;
        e.nif = nif;
        e.periodo = periodo;
        return e;
    }
};

// What the run calls outside the model; empty members: the program's common routines
// (ComunI::CompruebaCarpetaPresentacion, ComunMod::EmpresasMarcadas, the result list
// of ficheros_ejecucion).
struct ServiciosFichero {
    std::function<bool()> compruebaCarpeta;
    std::function<bool(long &desde, long &hasta, QList<long> &empresas)> empresasMarcadas;
    std::function<void(const QString &modelo)> iniciaRelacion;
    std::function<void(const QString &linea)> anadeRelacion;
    std::function<void(const QString &modelo, const QString &fichero, const EnvioDirecto &envio)> muestraRelacion;
};

template <class U>
struct PasosFichero {
    QString modelo;                 // "347"
    bool compruebaCarpeta = true;   // the filing folder checked first
    bool leeMarcadas = true;        // 0 to 0: the marked companies, read here (false: the units step reads them)
    bool relacion = true;           // the run keeps the result list
    bool anadeFichero = true;       // each file written goes into the list (false: the marking step puts it there)
    bool muestraConFichero = true;  // the list shown with the last file written as its origin (false: with none)
    // The files are the run's own (false: the generation wrote them and the run files them;
    // one whose marking is lost stays where it was).
    bool ficherosPropios = true;
    Muestra muestra = Muestra::Siempre;
    // A run that finds no file to write (no return in the range, no company marked)
    // says so in a message (false: the model says it itself), naming the period looked
    // at (TextoPeriodo; none for an annual return).
    bool diceSinUnidades = true;
    QString periodo;
    // True when the units step read stored returns and refused them itself (with its own
    // words): a run left without units then says nothing more.
    std::function<bool()> rechazoGrabadas;
    // The files of the run from the companies desde..hasta (marcadas: those marked, when
    // the run reads them). None: the run ends before the result list is started.
    std::function<QList<U>(long desde, long hasta, const QList<long> &marcadas)> unidades;
    // The company of a unit; a unit of a company not marked is passed over.
    std::function<long(const U &)> empresaDe;
    // Names, composes and writes the unit's file, saying itself why it did not.
    std::function<Salida(U &u, long hasta)> escribe;
    // After the file was written and listed: the return's state, lock and history row.
    std::function<void(const U &u, const QString &ruta)> marca;
    // The one-company filing offered with the list (none: not offered); ultimo is the
    // last unit written, or null.
    std::function<EnvioDirecto(const U *ultimo, long hasta)> envio;
    ServiciosFichero servicios;
};

// How a run ended, and the number of files written (with those Contado).
struct ResultadoFichero {
    enum Fin { SinCarpeta, SinMarcadas, SinUnidades, Cancelada, Hecha };
    Fin fin = Hecha;
    int escritos = 0;
    bool hecha() const { return fin == Hecha; }
};

// A run with a file per row of its query (202, 115, 123): the units become the rows
// that consulta opens into rs (their column "emp" the company), and rs stands at
// the unit's row whenever escribe, marca or envio is called, which read the row's
// columns from it. Called once those steps are set.
void PorFilas(PasosFichero<int> &p, Recordset &rs, std::function<void(long desde, long hasta)> consulta);

namespace EjecucionFichero {
// The parts of the run that do not depend on the unit.
bool CompruebaCarpeta(const ServiciosFichero &s);
bool EmpresasMarcadas(const ServiciosFichero &s, long &desde, long &hasta, QList<long> &empresas);
void IniciaRelacion(const ServiciosFichero &s, const QString &modelo);
void AnadeRelacion(const ServiciosFichero &s, const QString &linea);
void MuestraRelacion(const ServiciosFichero &s, const QString &modelo, const QString &fichero, const EnvioDirecto &envio);
// The period of a run as its messages name it: "del trimestre 4", "del mes 01", "anual".
QString TextoPeriodo(int periodo, const QString &mensu);
// The message of a run that found nothing to write, naming the model, the period
// looked at (TextoPeriodo, or none) and its companies.
QString TextoSinUnidades(const QString &modelo, long desde, long hasta, bool marcadas, const QString &periodo = {});
void DiceSinUnidades(const QString &modelo, long desde, long hasta, bool marcadas, const QString &periodo = {});
// The marking of a file written, whole or not at all: one transaction, with the lines it
// adds to the result list; a server lost under it (or the disk of SQLite) is said once,
// Reintentar marks again, Cancelar throws it. A commit whose answer was lost is found
// applied (done) or undone from its mark; when the server does not say, MarcaIncierta.
void MarcaEntera(const std::function<void()> &marca);
// A marking whose commit lost its answer, the server not answering again: the file stays.
struct MarcaIncierta : ErrorSql {
    explicit MarcaIncierta(const ErrorSql &e) : ErrorSql(e) {}
};
// Its line in the result list.
QString LineaIncierta(long empresa, const QString &ruta);
// A server lost that the user did not try again (said once already): the run stops there.
bool Perdida(const ErrorSql &e);
// The file of a unit not marked, taken away; the line of the result list of a company
// whose file the run did not write because of e.
void Descarta(const QString &ruta);
QString LineaNoEscrita(long empresa, const ErrorSql &e);
// A company's file the disk (or the folder) refused: none is left under its name.
QString TextoNoEscrito(long empresa, const QString &ruta);
}

// The run over the companies desde..hasta (0 and 0: those marked on this computer).
// fichero receives the path of each file written, the last one staying.
template <class U>
ResultadoFichero EjecutaFichero(const PasosFichero<U> &p, long desde, long hasta, QString &fichero)
{
    namespace E = EjecucionFichero;
    const ServiciosFichero &s = p.servicios;
    // Until the first file is marked, a lost server's box says that cancelling writes none.
    const ErroresBd::SinEmpresaGenerada sinFichero(ErroresBd::SinEmpresaGenerada::Ficheros);
    if (p.compruebaCarpeta && !E::CompruebaCarpeta(s))
        return {ResultadoFichero::SinCarpeta, 0};
    QList<long> marcadas;
    const bool porMarcas = p.leeMarcadas && desde == 0 && hasta == 0;
    if (porMarcas && !E::EmpresasMarcadas(s, desde, hasta, marcadas)) {
        if (p.diceSinUnidades)
            E::DiceSinUnidades(p.modelo, 0, 0, true, p.periodo);
        return {ResultadoFichero::SinMarcadas, 0};
    }
    QList<U> unidades = p.unidades(desde, hasta, marcadas);
    if (unidades.isEmpty()) {
        if (p.diceSinUnidades && !(p.rechazoGrabadas && p.rechazoGrabadas()))
            E::DiceSinUnidades(p.modelo, desde, hasta, porMarcas, p.periodo);
        return {ResultadoFichero::SinUnidades, 0};
    }
    if (p.relacion)
        E::IniciaRelacion(s, p.modelo);
    int escritos = 0;
    bool anotados = false;
    const U *ultimo = nullptr;
    for (qsizetype i = 0; i < unidades.size(); ++i) {
        U &u = unidades[i];
        if (porMarcas && p.empresaDe && !marcadas.contains(p.empresaDe(u)))
            continue;
        QString escrito;
        try {
            const Salida r = p.escribe(u, hasta);
            if (r.escritura == Escritura::Cancela)
                return {ResultadoFichero::Cancelada, escritos};
            if (r.escritura == Escritura::Detiene)
                break;
            if (r.escritura == Escritura::Omitido) {
                anotados = anotados || r.anotado;
                continue;
            }
            if (r.escritura == Escritura::Contado) {
                ++escritos;
                continue;
            }
            escrito = r.ruta;
            if (p.relacion && p.anadeFichero)
                E::AnadeRelacion(s, escrito);
            if (p.marca)
                E::MarcaEntera([&] { p.marca(u, r.ruta); });
        } catch (const ErrorSql &e) {
            // A server lost under a company, not tried again: its file (written, listed, not
            // marked) is taken away when the run wrote it; it and every company after it are
            // named in the list, shown.
            if (!p.relacion || !E::Perdida(e))
                throw;
            const auto empresaEn = [&](qsizetype j) {
                if (p.empresaDe)
                    return p.empresaDe(unidades[j]);
                if constexpr (std::is_convertible_v<U, long>)
                    return long(unidades[j]);
                else
                    return 0L;
            };
            // A marking whose commit may have been applied keeps its file.
            const bool incierta = dynamic_cast<const E::MarcaIncierta *>(&e) != nullptr;
            if (p.ficherosPropios && !incierta)
                E::Descarta(escrito);
            if (incierta)
                E::AnadeRelacion(s, E::LineaIncierta(empresaEn(i), escrito));
            for (qsizetype j = incierta ? i + 1 : i; j < unidades.size(); ++j) {
                const long emp = empresaEn(j);
                if ((!porMarcas || marcadas.contains(emp)) && (j == i || emp != 0))
                    E::AnadeRelacion(s, E::LineaNoEscrita(emp, e));
            }
            E::MuestraRelacion(s, p.modelo, p.muestraConFichero ? fichero : QString(), EnvioDirecto{});
            return {ResultadoFichero::Cancelada, escritos};
        }
        fichero = escrito;
        ++escritos;
        ultimo = &u;
    }
    const bool mostrar = p.muestra != Muestra::Nunca
                         && (p.muestra == Muestra::Siempre || escritos > 0
                             || (p.muestra == Muestra::ConEscritosOAnotados && anotados));
    if (p.relacion && mostrar)
        E::MuestraRelacion(s, p.modelo, p.muestraConFichero ? fichero : QString(), p.envio ? p.envio(ultimo, hasta) : EnvioDirecto{});
    return {ResultadoFichero::Hecha, escritos};
}

}
