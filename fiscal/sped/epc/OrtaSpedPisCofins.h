#pragma once

#include "OrtaEFDComponente.h"
#include "OrtaEPCBloco_0_Class.h"
#include "OrtaEPCBloco_1_Class.h"
#include "OrtaEPCBloco_A_Class.h"
#include "OrtaEPCBloco_C_Class.h"
#include "OrtaEPCBloco_D_Class.h"
#include "OrtaEPCBloco_F_Class.h"
#include "OrtaEPCBloco_I_Class.h"
#include "OrtaEPCBloco_M_Class.h"
#include "OrtaEPCBloco_P_Class.h"

namespace ortaga::fiscal::sped::epc {

using efd::TBloco_9;

// Writes one EFD Contribuições file: the caller sets the period and the output file, fills the registers
// through the blocks and calls SaveFileTXT. Blocks go in the order 0 A C D F I M P 1 9; a block whose
// opener the caller did not mark with data is written as its X001 and X990 lines, block I only with data
// (and from 2014). Amounts are written with a decimal comma whatever the process number settings.
class TOrtaSPEDPisCofins : public efd::TComponenteEFD {
public:
    TOrtaSPEDPisCofins();
    ~TOrtaSPEDPisCofins() override;

    TBloco_0* Bloco_0() const { return FBloco_0.get(); }
    TBloco_1* Bloco_1() const { return FBloco_1.get(); }
    TBloco_A* Bloco_A() const { return FBloco_A.get(); }
    TBloco_C* Bloco_C() const { return FBloco_C.get(); }
    TBloco_D* Bloco_D() const { return FBloco_D.get(); }
    TBloco_F* Bloco_F() const { return FBloco_F.get(); }
    TBloco_I* Bloco_I() const { return FBloco_I.get(); }
    TBloco_M* Bloco_M() const { return FBloco_M.get(); }
    TBloco_P* Bloco_P() const { return FBloco_P.get(); }
    // Holder of the block C hooks, named "EventsBloco_C"; the hooks themselves live in block C.
    TEventsBloco_C* EventsBloco_C() const { return FEventsBloco_C.get(); }

    void WriteBloco_0();
    // Blocks A and C may be written in portions: FechaBloco false writes what was filled so far.
    void WriteBloco_A(bool FechaBloco);
    void WriteBloco_C(bool FechaBloco);
    void WriteBloco_D();
    void WriteBloco_F();
    void WriteBloco_I();
    void WriteBloco_M();
    void WriteBloco_P();
    void WriteBloco_1();
    // Every register cleared and every opener but 0001 and 9001 back to "without data".
    void LimpaRegistros() override;
    // Drops the generation under way: the registers are cleared and no file is left.
    void CancelaGeracao() { EncerraGeracao(); }

protected:
    std::vector<TOrtaSPED*> Blocos() const override;
    void CopiaPeriodoPara0000() override;
    void EscreveArquivo() override;
    void WriteAntesDoBloco9() override { WriteBloco_1(); }
    void ZeraTotais() override { FBloco_0->Registro0990()->QTD_LIN_0 = 0; }
    [[noreturn]] void Erro(const QString& msg) const override;

private:
    void IniciaDados();
    std::vector<TBlocoEPC*> BlocosComBloco0() const;

    std::unique_ptr<TBloco_0> FBloco_0;
    std::unique_ptr<TBloco_1> FBloco_1;
    std::unique_ptr<TBloco_A> FBloco_A;
    std::unique_ptr<TBloco_C> FBloco_C;
    std::unique_ptr<TBloco_D> FBloco_D;
    std::unique_ptr<TBloco_F> FBloco_F;
    std::unique_ptr<TBloco_I> FBloco_I;
    std::unique_ptr<TBloco_M> FBloco_M;
    std::unique_ptr<TBloco_P> FBloco_P;
    std::unique_ptr<TEventsBloco_C> FEventsBloco_C;
};

} // namespace ortaga::fiscal::sped::epc
