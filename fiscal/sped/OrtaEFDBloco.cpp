/*
 * Stores the opening and closing lines of a block and tallies its registers, working from the
 * count of lines already stored, so the opener has to come first and the closer last.
 */
#include "OrtaEFDBloco.h"

#include "OrtaEFDBloco_0.h"

namespace ortaga::fiscal::sped::efd {

void TBlocoEFD::WriteAbertura() {
    if (LinhasGravadas() > 0)
        return;
    const char codigo[] = {FLetra, '0', '0', '1', 0};
    TLinhaTXT l = Linha(codigo);
    l.Int(Abertura().IND_MOV());
    Add(l);
}

void TBlocoEFD::WriteFechamento(const TEventosRegistro* eventos) {
    Antes(eventos);
    const char codigo[] = {FLetra, '9', '9', '0', 0};
    // Taken after the OnBefore hook has run; 9 lines stored by then give 10, with the closer
    // itself.
    QtdLinhas() = LinhasGravadas() + 1;
    TLinhaTXT l = Linha(codigo);
    l.Int(QtdLinhas());
    Grava(l, eventos);
    Depois(eventos);
}

std::vector<TLinhaCenso> TBlocoEFD::Censo() const {
    return CensoDe(*this, OrdemCenso());
}

// Falls back to vlVersao100 while no block 0 is linked or its 0000 record has been released.
TOrtaVersaoLeiauteSPEDFiscal TBlocoFiscal::Versao() const {
    return FBloco_0 && FBloco_0->Registro0000() ? FBloco_0->Registro0000()->COD_VER : vlVersao100;
}

std::vector<TLinhaCenso> CensoDe(const TOrtaTXTClass& txt, std::span<const char* const> ordem) {
    std::vector<TLinhaCenso> linhas;
    QStringList conhecidos;
    for (const char* reg : ordem) {
        conhecidos << QLatin1String(reg);
        if (const int n = txt.LinhasDoRegistro(reg); n > 0)
            linhas.emplace_back(QLatin1String(reg), n);
    }
    for (const QString& reg : txt.RegistrosGravados())
        if (!conhecidos.contains(reg))
            linhas.emplace_back(reg, txt.LinhasDoRegistro(reg.toLatin1().constData()));
    return linhas;
}

} // namespace ortaga::fiscal::sped::efd
