#pragma once

// The two writers of an Integrador request: TMetodo writes the envelope around the parameters (session
// number, component and method) and TParametro one parameter inside it. Both append to a text writer the
// caller owns; a length problem only becomes an alert of that writer.

#include "xml/OrtaXmlWriter.h"

namespace ortaga::fiscal::sat {

class TMetodo {
public:
    explicit TMetodo(TGerador& AGerador) : FGerador(AGerador) {}

    // Whether the parameters are wrapped in a "Parametros" group.
    bool AdicionarParametros = true;

    // Opens Integrador, writes Identificador/Valor and opens Componente and Metodo (and Parametros).
    void GerarMetodo(int Valor, const QString& Componente, const QString& Metodo);
    // Closes what GerarMetodo opened, in reverse order.
    void FinalizarMetodo();

private:
    TGerador& FGerador;
};

class TParametro {
public:
    explicit TParametro(TGerador& AGerador) : FGerador(AGerador) {}

    // One Parametro group with its Nome and Valor; `ParseTextoXML` off writes the value unchanged.
    void GerarParametro(const QString& Nome, const QVariant& Valor, bool ParseTextoXML = true,
                        TOrtaTipoCampo Tipo = TOrtaTipoCampo::tcStr);

private:
    TGerador& FGerador;
};

} // namespace ortaga::fiscal::sat
