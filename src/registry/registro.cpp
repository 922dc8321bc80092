#include "registry/registro.h"
#include "data/edition.h"
#include "data/interaccion.h"

#include <QMap>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Models by upper-case code; the descriptors keep their address while registered.
QMap<QString, std::shared_ptr<ModeloFiscal>> &tabla()
{
    static QMap<QString, std::shared_ptr<ModeloFiscal>> t;
    return t;
}

const QStringList kGrupos{QStringLiteral("Irpf"), QStringLiteral("Iva"), QStringLiteral("Otros"),
                          QStringLiteral("Anuales")};

int posicionGrupo(const QString &g)
{
    const int i = int(kGrupos.indexOf(g));
    return i < 0 ? int(kGrupos.size()) : i;
}

void pendiente(const QString &nombre)
{
    ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar: ") + nombre, 0);
}

}

namespace RegistroModelos {

void Registra(const ModeloFiscal &modelo)
{
    tabla().insert(modelo.codigo.toUpper(), std::make_shared<ModeloFiscal>(modelo));
}

void Quita(const QString &codigo) { tabla().remove(codigo.toUpper()); }

const ModeloFiscal *Busca(const QString &codigo)
{
    const auto it = tabla().constFind(codigo.toUpper());
    return it == tabla().constEnd() ? nullptr : it->get();
}

const ModeloFiscal &Descriptor(const QString &codigo)
{
    static const ModeloFiscal sinModelo;
    const ModeloFiscal *m = Busca(codigo);
    return m ? *m : sinModelo;
}

QString Tabla(const QString &codigo)
{
    const ModeloFiscal *m = Busca(codigo);
    return m && !m->tabla.isEmpty() ? m->tabla : QStringLiteral("Mod") + codigo;
}

QList<const ModeloFiscal *> Todos()
{
    QList<const ModeloFiscal *> r;
    for (const auto &m : std::as_const(tabla()))
        r << m.get();
    // Groups of the tree first, in its order; other groups after them by name.
    std::stable_sort(r.begin(), r.end(), [](const ModeloFiscal *a, const ModeloFiscal *b) {
        const int ga = posicionGrupo(a->grupo), gb = posicionGrupo(b->grupo);
        if (ga != gb) return ga < gb;
        if (a->grupo != b->grupo) return a->grupo < b->grupo;
        if (a->orden != b->orden) return a->orden < b->orden;
        return a->codigo < b->codigo;
    });
    return r;
}

QList<Grupo> Arbol(const QString &apli, bool desarrollo)
{
    QList<Grupo> r;
    for (const ModeloFiscal *m : Todos()) {
        if (!m->enArbol(apli, desarrollo))
            continue;
        if (r.isEmpty() || r.last().nombre != m->grupo)
            r << Grupo{m->grupo, {}};
        r.last().modelos << m->codigo;
    }
    return r;
}

QString Rechazo(const QString &codigo)
{
    const Edition &e = Edition::actual();
    const ModeloFiscal *m = Busca(codigo);
    if (!m || e.es2020() || ModoDesarrollo::activo())
        return QString();
    switch (m->rechazo) {
    case RechazoEdicion::AnoNoDisponible:
        return QStringLiteral("El modelo ") + m->codigo + QStringLiteral(" No está disponible en el año: ")
             + QString::number(e.ano());
    case RechazoEdicion::VersionMensual:
        return QStringLiteral("Opción no disponible en la versión de modelos mensuales");
    case RechazoEdicion::Ninguno:
        break;
    }
    return QString();
}

bool Genera(const QString &codigo, const PeticionGeneracion &peticion)
{
    const ModeloFiscal *m = Busca(codigo);
    if (!m || !m->genera) {
        pendiente(m && !m->generador.isEmpty() ? m->generador : QStringLiteral("Gen") + codigo);
        return false;
    }
    return m->genera(peticion);
}

int ListaFichero(const QString &codigo, PeticionListado &peticion)
{
    const ModeloFiscal *m = Busca(codigo);
    if (!m || !m->listaFichero) {
        pendiente(m && !m->escritor.isEmpty() ? m->escritor : QStringLiteral("Gen") + codigo);
        return 0;
    }
    return m->listaFichero(peticion);
}

}
