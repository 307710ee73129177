#include "OrtaSpedPisCofins.h"

namespace ortaga::fiscal::sped::epc {

namespace {

// Financial institutions report in block I from 2014.
const QDate kBlocoI(2014, 1, 1);

} // namespace

TOrtaSPEDPisCofins::TOrtaSPEDPisCofins() {
    FBloco_0 = std::make_unique<TBloco_0>();
    FBloco_1 = std::make_unique<TBloco_1>();
    FBloco_A = std::make_unique<TBloco_A>();
    FBloco_C = std::make_unique<TBloco_C>();
    FBloco_D = std::make_unique<TBloco_D>();
    FBloco_F = std::make_unique<TBloco_F>();
    FBloco_I = std::make_unique<TBloco_I>();
    FBloco_M = std::make_unique<TBloco_M>();
    FBloco_P = std::make_unique<TBloco_P>();
    // Takes block C by raw pointer, so block C has to exist first; declared last in the class, the
    // holder is destroyed before it.
    FEventsBloco_C = std::make_unique<TEventsBloco_C>(FBloco_C.get());
    for (TBlocoEPC* b : BlocosComBloco0())
        b->SetBloco_0(FBloco_0.get());
    AplicaPadroes();
    SetChecaDataAtual(true);
    IniciaDados();
}

TOrtaSPEDPisCofins::~TOrtaSPEDPisCofins() = default;

std::vector<TOrtaSPED*> TOrtaSPEDPisCofins::Blocos() const {
    return {FBloco_0.get(), FBloco_A.get(), FBloco_C.get(), FBloco_D.get(), FBloco_F.get(),
            FBloco_I.get(), FBloco_M.get(), FBloco_P.get(), FBloco_1.get(), FBloco_9.get()};
}

std::vector<TBlocoEPC*> TOrtaSPEDPisCofins::BlocosComBloco0() const {
    return {FBloco_A.get(), FBloco_C.get(), FBloco_D.get(), FBloco_F.get(),
            FBloco_I.get(), FBloco_M.get(), FBloco_P.get(), FBloco_1.get()};
}

void TOrtaSPEDPisCofins::CopiaPeriodoPara0000() {
    FBloco_0->Registro0000()->DT_INI = DT_INI();
    FBloco_0->Registro0000()->DT_FIN = DT_FIN();
}

void TOrtaSPEDPisCofins::Erro(const QString& msg) const {
    throw EOrtaSPEDException(msg);
}

void TOrtaSPEDPisCofins::IniciaDados() {
    for (TBlocoEPC* b : BlocosComBloco0())
        b->Abertura().SetIND_MOV(imSemDados);
}

void TOrtaSPEDPisCofins::LimpaRegistros() {
    for (TOrtaSPED* b : Blocos())
        b->LimpaRegistros();
    // Marked after the clearing, so a caller that reuses the component has to mark each block with
    // data again before the next file.
    IniciaDados();
}

void TOrtaSPEDPisCofins::EscreveArquivo() {
    WriteBloco_0();
    // Blocks with data now; the others come as opener and closer with block 9's chain.
    auto comDados = [](TBlocoEPC* b) { return b->Abertura().IND_MOV() == imComDados; };
    if (comDados(FBloco_A.get()))
        WriteBloco_A(true);
    if (comDados(FBloco_C.get()))
        WriteBloco_C(true);
    if (comDados(FBloco_D.get()))
        WriteBloco_D();
    if (comDados(FBloco_F.get()))
        WriteBloco_F();
    if (comDados(FBloco_I.get()))
        WriteBloco_I();
    if (comDados(FBloco_M.get()))
        WriteBloco_M();
    if (comDados(FBloco_P.get()))
        WriteBloco_P();
    if (comDados(FBloco_1.get()))
        WriteBloco_1();
    WriteBloco_9();
}

void TOrtaSPEDPisCofins::WriteBloco_0() {
    // Every chain ends here, so WriteBloco_C(true) without a generation fails through this check
    // too.
    ExigeGeracao();
    TBloco_0* b = FBloco_0.get();
    if (b->Gravado())
        return;
    b->WriteRegistro0000();
    b->WriteRegistro0001();
    b->WriteRegistro0990();
    AdicionaCensoBloco(b->Censo());
    Descarrega(b);
}

void TOrtaSPEDPisCofins::WriteBloco_A(bool FechaBloco) {
    if (FBloco_A->Gravado())
        return;
    WriteBloco_0();
    WriteBlocoEmPartes(FBloco_A.get(), FechaBloco);
}

void TOrtaSPEDPisCofins::WriteBloco_C(bool FechaBloco) {
    // Gravado stays false while portions are written with FechaBloco false; a call from
    // WriteBloco_D then closes the block.
    if (FBloco_C->Gravado())
        return;
    WriteBloco_A(true);
    WriteBlocoEmPartes(FBloco_C.get(), FechaBloco);
}

void TOrtaSPEDPisCofins::WriteBloco_D() {
    if (FBloco_D->Gravado())
        return;
    WriteBloco_C(true);
    WriteBlocoEFD(FBloco_D.get(), true);
}

void TOrtaSPEDPisCofins::WriteBloco_F() {
    if (FBloco_F->Gravado())
        return;
    WriteBloco_D();
    WriteBlocoEFD(FBloco_F.get(), true);
}

void TOrtaSPEDPisCofins::WriteBloco_I() {
    if (FBloco_I->Gravado())
        return;
    WriteBloco_F();
    WriteBlocoEFD(FBloco_I.get(), DT_INI() >= kBlocoI);
}

void TOrtaSPEDPisCofins::WriteBloco_M() {
    if (FBloco_M->Gravado())
        return;
    WriteBloco_F();
    WriteBlocoEFD(FBloco_M.get(), true);
}

void TOrtaSPEDPisCofins::WriteBloco_P() {
    if (FBloco_P->Gravado())
        return;
    WriteBloco_M();
    // With data, block P belongs to establishments that reported their CPRB revenue (0145); without one
    // it stays out of the file.
    if (FBloco_P->Abertura().IND_MOV() == imSemDados || FBloco_0->Registro0145Count() > 0)
        WriteBlocoEFD(FBloco_P.get(), true);
}

void TOrtaSPEDPisCofins::WriteBloco_1() {
    if (FBloco_1->Gravado())
        return;
    WriteBloco_P();
    WriteBlocoEFD(FBloco_1.get(), true);
}

} // namespace ortaga::fiscal::sped::epc
