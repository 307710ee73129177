#pragma once

// What the files of the main window's command table share: the ways a command opens its window.

#include "Mensagens.h"
#include "Modal.h"
#include "Permissoes.h"
#include "ServicosPrograma.h"
#include "uPrincipal.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>

// Way of the modal commands: the fiscal-menu shortcut is hidden while the screen is open and comes back
// also when creating or showing it raises (the exception goes on to the application's handler). A screen that
// takes the start-up's decisions gets them, and one that takes the command it is opened as gets `abertura`.
template <class Tela, class Ajuste>
void TfrmPrincipal::abrirModal(Ajuste&& ajustar, const ortaga::forms::Abertura& abertura) {
    MenuFiscal(false);
    struct Volta {
        TfrmPrincipal* p;
        ~Volta() { p->MenuFiscal(true); }
    } volta{this};
    std::unique_ptr<Tela> tela;
    if constexpr (std::is_constructible_v<Tela, ortaga::Contexto&, QWidget*, const ortaga::forms::Partida&>)
        tela = std::make_unique<Tela>(m_contexto, nullptr, m_partida);
    else if constexpr (std::is_constructible_v<Tela, ortaga::Contexto&, QWidget*,
                                               const ortaga::forms::Abertura&>)
        tela = std::make_unique<Tela>(m_contexto, nullptr, abertura);
    else if constexpr (std::is_constructible_v<Tela, ortaga::Contexto&, QWidget*>)
        tela = std::make_unique<Tela>(m_contexto, nullptr);
    else if constexpr (std::is_constructible_v<Tela, ortaga::Contexto&, const ortaga::forms::ServicosPDV&,
                                               QWidget*, const ortaga::forms::Partida&>)
        tela = std::make_unique<Tela>(m_contexto, ortaga::forms::servicosPDV(m_contexto), nullptr, m_partida);
    else if constexpr (std::is_constructible_v<Tela, ortaga::Contexto&, const ortaga::forms::ServicosPDV&,
                                               QWidget*>)
        tela = std::make_unique<Tela>(m_contexto, ortaga::forms::servicosPDV(m_contexto), nullptr);
    else if constexpr (std::is_constructible_v<Tela, ortaga::Sessao&, QWidget*>)
        tela = std::make_unique<Tela>(m_sessao, nullptr);
    else
        tela = std::make_unique<Tela>();
    ajustar(*tela);
    ortaga::forms::executarModal(*tela);
}

// Product and people registers take the command's name for their rights.
template <class Tela> TfrmPrincipal::Comando TfrmPrincipal::registro(Tela*) {
    return [](TfrmPrincipal& p, const QString& nome) { p.abrirModal<Tela>([](Tela&) {}, {nome}); };
}
