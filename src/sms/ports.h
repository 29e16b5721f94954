// The Master System's I/O ports. All eight bits of a port's number count: there are no mirrors but the
// few that games are known to use.
#pragma once

#include <cstdint>

void sms_ports_reset();
uint8_t sms_port_read(uint8_t port);
void sms_port_write(uint8_t port, uint8_t value);
