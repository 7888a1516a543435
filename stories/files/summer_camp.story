# A letter home from a child at summer camp.
title: Letter from Camp
colors: black on light grey
story colors: blue on light grey

ask: Give me 5 adjectives...
words: adjective1 adjective2 adjective3 adjective4 adjective5
ask: Give me 3 nouns...
words: noun1 noun2 noun3
ask: Give me 3 verbs...
words: verb1 verb2 verb3
ask: Give me a plural animal...
word: animals
ask: Give me a body part...
word: body_part
ask: Give me a number (2 to 20)...
number: number
ask: Name of person present
ask: in the room...
word: person

story:
|Dear Mum and Dad,

Camp is {adjective1}. On the first day our leader, {person}, showed us how
to {verb1} a {noun1} with nothing but a spoon. I did it {number} times and
only hurt my {body_part} once.

The food is very {adjective2}. Last night we had {noun2} pie, and the boy in
the next bed ate so much that he had to {verb2} all the way back to the tent.

There are {animals} in the lake. The leaders say they are {adjective3} and
that we should not {verb3} near them, but nobody listens.

Please send a {adjective4} {noun3} and more socks. I have no socks left.
Do not worry, I am being very {adjective5}.

|Love,
|Your child
