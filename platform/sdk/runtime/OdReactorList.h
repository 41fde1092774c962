#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

/// The reactors of one subject, which does not own them.
///
/// During a notification a reactor may add or remove any reactor, delete itself, notify again or destroy the list.
/// A removed reactor is not called any more; an added one first hears the next notification.
template <class Reactor>
class OdReactorList {
public:
    OdReactorList() = default;
    OdReactorList(const OdReactorList&) = delete;
    OdReactorList& operator=(const OdReactorList&) = delete;
    ~OdReactorList() { std::fill(m_state->reactors.begin(), m_state->reactors.end(), nullptr); }

    void add(Reactor* reactor)
    {
        if (reactor && !contains(reactor))
            m_state->reactors.push_back(reactor);
    }

    void remove(Reactor* reactor)
    {
        std::replace(m_state->reactors.begin(), m_state->reactors.end(), reactor, static_cast<Reactor*>(nullptr));
        m_state->closeGaps();
    }

    bool contains(const Reactor* reactor) const
    {
        return std::find(m_state->reactors.begin(), m_state->reactors.end(), reactor) != m_state->reactors.end();
    }

    template <class Visit>
    void forEach(Visit visit) const
    {
        if (m_state->reactors.empty())
            return;
        const Walk walk(m_state);
        for (std::size_t index = 0, count = walk.state->reactors.size(); index < count; ++index) {
            if (Reactor* reactor = walk.state->reactors[index])
                visit(reactor);
        }
    }

    template <class Member, class... Arguments>
    void notify(Member member, Arguments&&... arguments) const
    {
        forEach([&](Reactor* reactor) { (reactor->*member)(arguments...); });
    }

    /// Keeps a reactor in the list for its own lifetime. It may outlive the list.
    class Registration;
    [[nodiscard]] Registration subscribe(Reactor* reactor)
    {
        add(reactor);
        return Registration(m_state, reactor);
    }

private:
    struct State {
        std::vector<Reactor*> reactors;
        int walks = 0;

        void closeGaps()
        {
            if (walks == 0)
                std::erase(reactors, nullptr);
        }
    };

    struct Walk {
        explicit Walk(std::shared_ptr<State> walked) : state(std::move(walked)) { ++state->walks; }
        ~Walk()
        {
            --state->walks;
            state->closeGaps();
        }
        std::shared_ptr<State> state;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

template <class Reactor>
class OdReactorList<Reactor>::Registration {
public:
    Registration() = default;
    Registration(std::weak_ptr<State> state, Reactor* reactor) : m_state(std::move(state)), m_reactor(reactor) {}
    Registration(Registration&&) noexcept = default;
    Registration& operator=(Registration&& other) noexcept
    {
        // Subscribing again to the same list must not let the old registration remove the new one.
        if (m_reactor != other.m_reactor || m_state.lock() != other.m_state.lock())
            reset();
        m_state = std::move(other.m_state);
        m_reactor = other.m_reactor;
        return *this;
    }
    ~Registration() { reset(); }

    void reset()
    {
        if (const auto state = std::exchange(m_state, {}).lock()) {
            std::replace(state->reactors.begin(), state->reactors.end(), m_reactor, static_cast<Reactor*>(nullptr));
            state->closeGaps();
        }
    }

private:
    std::weak_ptr<State> m_state;
    Reactor* m_reactor = nullptr;
};

template <class Reactor>
using OdReactorRegistration = typename OdReactorList<Reactor>::Registration;
