#pragma once

#include "ConfigMDFe.h"
#include "Manifestos.h"
#include "OrtaMDFeClasses.h"
#include "Transporte.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

// The MDF-e model of one manifest: a road MDF-e of normal emission with one tractor, its trailers and one
// driver, carrying the company's own NF-e ("NFE") or the CT-e of a transport service ("CTE").
namespace ortaga::mdfe {

// A carried document with its recipient's city (the unloading municipality) and CNPJ.
struct DocumentoCarregado {
    QString chave;
    int cidade = 0;
    QString nomeCidade;
    QString cnpjDestinatario;
};

struct SeguroCarga {
    Seguradora seguradora;
    QStringList averbacoes;
};

// Everything the model is filled from, read beforehand.
struct DadosGeracao {
    Manifesto manifesto;
    EmpresaMDFe empresa;
    ConfigMDFe config;
    QStringList percurso; // route states in order
    QString nomeOrigem;   // name of the loading municipality
    std::optional<Veiculo> cavalo;
    QList<Veiculo> reboques;
    std::optional<Motorista> motorista;
    Transportadora transportadora;
    QList<DocumentoCarregado> documentos; // in row order
    QList<SeguroCarga> seguros;
};

// Digits and letters of a document number: blanks, "(", ")", ",", "-", "." and "/" removed.
QString semPontuacao(const QString& texto);

// Fills `mdfe` (a fresh model) at `agora` with the numeric code `codigo`. Raises "Veículo não foi
// encontrado!" without the tractor, "Motorista não foi encontrado!" without the driver, and names a
// document whose recipient has no municipality.
void preencherMDFe(fiscal::mdfe::TMDFe& mdfe, const DadosGeracao& dados, const QDateTime& agora, int codigo);

} // namespace ortaga::mdfe
